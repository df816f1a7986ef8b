'use strict';
// The report's page, script 1 of 6 (the six are joined into one, in this order): the crawl's data,
// the helpers that build elements, the title line, the footer and the summary tiles.
const renderStart = performance.now();
const data = JSON.parse(document.getElementById('crawl-data').textContent);
const PAGE_ROWS = 50;
const SVG = 'http://www.w3.org/2000/svg';
const numberFormat = new Intl.NumberFormat('en');
const collator = new Intl.Collator('en', {numeric: true});

// Elements are built with textContent only: no text of the crawl is ever parsed as HTML.
function el(tag, attrs, children) {
  const node = document.createElement(tag);
  for (const [name, value] of Object.entries(attrs || {})) node.setAttribute(name, value);
  for (const child of [].concat(children === undefined ? [] : children)) {
    if (child === null || child === undefined) continue;
    node.append(typeof child === 'string' ? document.createTextNode(child) : child);
  }
  return node;
}

function svgEl(tag, attrs, text) {
  const node = document.createElementNS(SVG, tag);
  for (const [name, value] of Object.entries(attrs || {})) node.setAttribute(name, String(value));
  if (text !== undefined) node.textContent = text;
  return node;
}

const count = (n) => numberFormat.format(n);

// Only http(s) addresses become links; anything else (javascript:, a malformed URL) stays text.
function urlNode(url) {
  if (/^https?:\/{2}/i.test(url))
    return el('a', {href: url, rel: 'noreferrer noopener', class: 'url'}, url);
  return el('span', {class: 'url'}, url);
}

function durationText(ms) {
  if (!(ms >= 0)) return '–';
  const s = Math.round(ms / 1000);
  if (s < 60) return s + ' s';
  const m = Math.floor(s / 60);
  if (m < 60) return m + ' min ' + (s % 60) + ' s';
  return Math.floor(m / 60) + ' h ' + (m % 60) + ' min';
}

const pages = data.pages;
// The pages with a body are the pages crawled that the window and the text report record.
const recorded = pages.filter((p) => p.has_body).length;
// Only the links a table lists are here; every link is counted in data.link_counts.
const links = data.links;
const ofKind = (kind, brokenOnly) =>
  links.filter((l) => l.kind === kind && (!brokenOnly || l.broken));
const counted = (kind) =>
  data.link_counts.reduce((n, c) => n + (c.kind === kind ? c.count : 0), 0);
const failed = ofKind('failed');
const brokenResources = ofKind('resource', true);
const redirects = ofKind('redirect');
const brokenOutbound = ofKind('outbound', true);
const suspect = ofKind('suspect');
const unfetched = links.filter((l) => ['blocked', 'malformed', 'not_followed'].includes(l.kind));
// Resources and outbound links whose check was stopped before its answer came (Ctrl-C).
const unchecked = links.filter((l) => (l.kind === 'resource' || l.kind === 'outbound') &&
                                      l.reason === 'not checked');
const uncheckedText = (kind) => {
  const n = unchecked.filter((l) => l.kind === kind).length;
  return n > 0 ? count(n) + ' not checked' : '';
};
const duration = Date.parse(data.crawl.finished) - Date.parse(data.crawl.started);

// --- The line under the title and the footer.
const timeText = (iso) => (iso ? iso.replace('T', ' ').replace(/Z$/, ' UTC') : '–');
document.getElementById('crawl-line').append(
    urlNode(data.crawl.start_url), ' · started ' + timeText(data.crawl.started) +
    ' · finished ' + timeText(data.crawl.finished));
const optionList = el('dl', {class: 'options'});
for (const [name, value] of Object.entries(data.crawl.options)) {
  const shown = Array.isArray(value) ? value.join(', ') : String(value);
  if (value === false || shown === '') continue;
  optionList.append(el('dt', {}, '--' + name.replace(/_/g, '-')), el('dd', {}, value === true ? 'on' : shown));
}
document.getElementById('footer').append(
    el('details', {}, [el('summary', {}, 'Options of this crawl'), optionList]),
    el('p', {}, 'Written by Tarnwick ' + data.crawl.version +
       '. This file loads nothing: its data, style, script and charts are all inside it.'));

// --- Summary tiles: each leads to its table.
// A crawl that did not check a kind of link found none of it broken: it did not look.
const notChecked = (option) => data.crawl.options[option] === false;
// Nor did a check of the pages' texts find nothing when it was off or no page was recorded.
const notRun = {
  keywords: notChecked('audit_keywords') || recorded === 0,
  search: data.crawl.options.search === '' || recorded === 0,
};
function tile(label, value, target, bad) {
  return el('a', {class: 'tile' + (bad ? ' bad' : ''), href: target ? '#' + target : '#tiles'},
            [el('span', {class: 'value'}, value), el('span', {class: 'label'}, label)]);
}
const withoutBody = pages.length - recorded;
document.getElementById('tiles').append(
    tile(withoutBody ? 'pages (' + count(withoutBody) + ' more without <body>)' : 'pages',
         count(recorded), 'slowest'),
    tile('files', count(counted('file')), 'charts'),
    tile('failed links', count(failed.length), 'failed', failed.length > 0),
    notChecked('check_resources') ?
        tile('resources (not checked)', '–', 'resources') :
        tile('broken resources' + (uncheckedText('resource') &&
                                   ' (' + uncheckedText('resource') + ')'),
             count(brokenResources.length), 'resources', brokenResources.length > 0),
    tile('redirects', count(redirects.length), 'redirects'),
    tile('outbound links (' + (notChecked('check_outbound') ?
                                   'not checked' :
                                   [count(brokenOutbound.length) + ' broken',
                                    uncheckedText('outbound')].filter(Boolean).join(', ')) + ')',
         count(counted('outbound')), 'outbound', brokenOutbound.length > 0),
    notRun.keywords ?
        tile('keyword problems (not run)', '–', 'keywords') :
        tile('keyword problems', count(data.keyword_problems.length), 'keywords',
             data.keyword_problems.length > 0),
    notRun.search ? tile('search hits (not run)', '–', 'search') :
                    tile('search hits', count(data.search_hits.length), 'search'),
    tile('duration', durationText(duration), null));
