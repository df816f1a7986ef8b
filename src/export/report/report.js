(function () {
  'use strict';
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
  const links = data.links;
  const ofKind = (kind, brokenOnly) =>
    links.filter((l) => l.kind === kind && (!brokenOnly || l.broken));
  const failed = ofKind('failed');
  const brokenResources = ofKind('resource', true);
  const redirects = ofKind('redirect');
  const outbound = ofKind('outbound');
  const brokenOutbound = ofKind('outbound', true);
  const unfetched = links.filter((l) => l.kind === 'blocked' || l.kind === 'malformed');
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
  function tile(label, value, target, bad) {
    return el('a', {class: 'tile' + (bad ? ' bad' : ''), href: target ? '#' + target : '#tiles'},
              [el('span', {class: 'value'}, value), el('span', {class: 'label'}, label)]);
  }
  document.getElementById('tiles').append(
      tile('pages', count(pages.length), 'slowest'),
      tile('failed links', count(failed.length), 'failed', failed.length > 0),
      tile('broken resources', count(brokenResources.length), 'resources',
           brokenResources.length > 0),
      tile('redirects', count(redirects.length), 'redirects'),
      tile('outbound links (' + count(brokenOutbound.length) + ' broken)', count(outbound.length),
           'outbound', brokenOutbound.length > 0),
      tile('keyword problems', count(data.keyword_problems.length), 'keywords',
           data.keyword_problems.length > 0),
      tile('search hits', count(data.search_hits.length), 'search'),
      tile('duration', durationText(duration), null));

  // --- Charts, as inline SVG that scales with its box.
  function statusClass(status) {
    if (status === null) return 'none';
    return status < 300 ? 'ok' : status < 400 ? 'moved' : 'bad';
  }

  function columnChart(bars) {
    const width = 300, height = 150, bottom = 22, top = 16;
    const max = Math.max(1, ...bars.map((b) => b.value));
    const slot = Math.min(width / Math.max(bars.length, 1), 60);
    const left = (width - slot * bars.length) / 2;
    const chart = svgEl('svg', {viewBox: `0 0 ${width} ${height}`, role: 'img'});
    bars.forEach((bar, i) => {
      const h = (height - bottom - top) * bar.value / max;
      const x = left + i * slot + slot * 0.15;
      const g = svgEl('g', {class: 'bar ' + (bar.cls || '')});
      g.append(svgEl('title', {}, bar.label + ': ' + count(bar.value)),
               svgEl('rect', {x: x, y: height - bottom - h, width: slot * 0.7, height: h}),
               svgEl('text', {x: x + slot * 0.35, y: height - bottom - h - 4, class: 'num'},
                     count(bar.value)),
               svgEl('text', {x: x + slot * 0.35, y: height - bottom + 12, class: 'axis'},
                     bar.label));
      chart.append(g);
    });
    chart.append(svgEl('line', {x1: 0, x2: width, y1: height - bottom, y2: height - bottom,
                                class: 'baseline'}));
    return chart;
  }

  function barChart(bars) {
    const width = 300, row = 15, labelWidth = 110;
    const height = Math.max(bars.length, 1) * row + 4;
    const max = Math.max(1, ...bars.map((b) => b.value));
    const chart = svgEl('svg', {viewBox: `0 0 ${width} ${height}`, role: 'img'});
    bars.forEach((bar, i) => {
      const y = i * row + 2;
      const w = (width - labelWidth - 40) * bar.value / max;
      const label = bar.label.length > 18 ? bar.label.slice(0, 17) + '…' : bar.label;
      const g = svgEl('g', {class: 'bar'});
      g.append(svgEl('title', {}, bar.label + ': ' + count(bar.value)),
               svgEl('text', {x: labelWidth - 6, y: y + 11, class: 'label'}, label),
               svgEl('rect', {x: labelWidth, y: y + 2, width: Math.max(w, 1), height: row - 4}),
               svgEl('text', {x: labelWidth + w + 4, y: y + 11, class: 'value'},
                     count(bar.value)));
      chart.append(g);
    });
    return chart;
  }

  function tally(values) {
    const counts = new Map();
    for (const v of values) counts.set(v, (counts.get(v) || 0) + 1);
    return counts;
  }

  function folderOf(url) {
    const path = url.replace(/^[a-z]+:\/\/[^/]*/i, '').split(/[?#]/)[0];
    const parts = path.split('/');
    return parts.length > 2 ? '/' + parts[1] + '/' : '/';
  }

  const timeBuckets = [[100, '<100 ms'], [250, '<250'], [500, '<500'], [1000, '<1 s'],
                       [2000, '<2 s'], [5000, '<5 s'], [Infinity, '≥5 s']];

  // `missing` says why a chart has nothing to show, instead of the chart.
  function chartFigure(title, chart, missing) {
    chart.setAttribute('aria-label', title);
    return el('figure', {class: 'chart'},
              [el('figcaption', {}, title), missing ? el('p', {class: 'none'}, missing) : chart]);
  }

  const statuses = [...tally(pages.map((p) => p.status)).entries()]
                       .sort((a, b) => (a[0] === null) - (b[0] === null) || a[0] - b[0]);
  const depths = tally(pages.map((p) => p.depth));
  const maxDepth = pages.length ? Math.max(...depths.keys()) : -1;
  const times = tally(pages.map((p) => timeBuckets.findIndex((b) => p.response_ms < b[0])));
  const folders = [...tally(pages.map((p) => folderOf(p.url))).entries()]
                      .sort((a, b) => b[1] - a[1] || collator.compare(a[0], b[0]))
                      .slice(0, 10);
  // A crawl whose engine kept no facts per page knows no status, depth or time of any page.
  const noPages = pages.length === 0 ? 'No pages.' : '';
  const unmeasured = noPages || (pages.some((p) => p.status !== null) ? '' :
                                 'Not recorded by this crawl.');
  document.getElementById('charts').append(
      chartFigure('Status codes', columnChart(statuses.map(([s, n]) => (
                      {label: s === null ? 'none' : String(s), value: n, cls: statusClass(s)}))),
                  unmeasured),
      chartFigure('Depth (clicks from the start page)',
                  columnChart(Array.from({length: maxDepth + 1},
                                         (_, d) => ({label: String(d), value: depths.get(d) || 0}))),
                  unmeasured),
      chartFigure('Response time',
                  columnChart(timeBuckets.map((b, i) => ({label: b[1], value: times.get(i) || 0}))),
                  unmeasured),
      chartFigure('Pages per folder (top 10)',
                  barChart(folders.map(([f, n]) => ({label: f, value: n}))), noPages));

  // --- Tables: sortable by column, filtered by a text box, paged.
  function foundOnCell(sources, printing) {
    const list = (items) => el('ul', {class: 'found-on'}, items.map((s) => el('li', {}, [
      urlNode(s.url), s.text ? el('span', {class: 'link-text'}, '“' + s.text + '”') : null])));
    if (sources.length <= 3 || printing) return list(sources);
    const summary = el('summary', {}, [list(sources.slice(0, 2)),
                                       el('span', {class: 'more'},
                                          'and ' + count(sources.length - 2) + ' more')]);
    const details = el('details', {}, summary);
    details.addEventListener('toggle', () => details.append(list(sources.slice(2))),
                             {once: true});
    return details;
  }

  const text = (key, label) => ({label, sort: (r) => r[key] || '', cell: (r) => r[key] || ''});
  const number = (key, label) => ({label, num: true, sort: (r) => r[key],
                                   cell: (r) => (r[key] === null ? '–' : count(r[key]))});
  const url = (key, label) => ({label, sort: (r) => r[key], cell: (r) => urlNode(r[key]),
                                wide: true});
  const foundOn = {label: 'Linked from', sort: (r) => r.found_on.length,
                   cell: (r, printing) => foundOnCell(r.found_on, printing),
                   filter: (r) => r.found_on.map((s) => s.url + ' ' + s.text).join(' '),
                   wide: true};
  const pageList = {label: 'Pages', sort: (r) => r.pages.length,
                    cell: (r, printing) => foundOnCell(r.pages.map((u) => ({url: u})), printing),
                    filter: (r) => r.pages.join(' '), wide: true};

  const pageByUrl = new Map(pages.map((p) => [p.url, p]));
  const groups = (list, field) => list.map((urls) => ({
    text: (pageByUrl.get(urls[0]) || {})[field] || '', count: urls.length, pages: urls}));
  const missing = pages.filter((p) => p.has_body && (!p.title.trim() || !p.description.trim()))
                      .map((p) => ({url: p.url, missing: [!p.title.trim() && 'title',
                                    !p.description.trim() && 'description'].filter(Boolean)
                                                                            .join(', ')}));
  const slowest = unmeasured ? [] :
      pages.slice().sort((a, b) => b.response_ms - a.response_ms).slice(0, 20);

  const brokenColumns = [url('url', 'URL'), number('status', 'Status'), text('reason', 'Reason'),
                         foundOn];
  const tables = [
    {id: 'failed', title: 'Failed links',
     note: 'Links to pages of the site that could not be read, with every page that links to ' +
           'them and the link’s text.',
     rows: failed, cols: brokenColumns},
    {id: 'resources', title: 'Broken resources',
     note: 'Images, style sheets, scripts and media of the site whose check failed.',
     rows: brokenResources, cols: brokenColumns},
    {id: 'redirects', title: 'Redirects', note: 'Each hop of a redirect, with its target.',
     rows: redirects, cols: [url('url', 'URL'), number('status', 'Status'),
                             url('target', 'Target'), foundOn]},
    {id: 'outbound', title: 'Broken outbound links',
     note: 'Links out of the site whose check failed (checked only when asked for).',
     rows: brokenOutbound, cols: brokenColumns},
    {id: 'unfetched', title: 'Links not fetched',
     note: 'Blocked by robots.txt, or malformed.',
     rows: unfetched, cols: [text('kind', 'Kind'), url('url', 'URL'), text('reason', 'Why'),
                             foundOn]},
    {id: 'keywords', title: 'Keyword problems',
     note: 'Meta keywords that the page’s text does not hold.',
     rows: data.keyword_problems, cols: [url('url', 'Page'), text('keyword', 'Keyword')]},
    {id: 'search', title: 'Search hits', rows: data.search_hits,
     cols: [url('url', 'Page'), text('text', 'Text'), text('part', 'In')]},
    {id: 'dup-titles', title: 'Duplicate titles', rows: groups(data.duplicates.titles, 'title'),
     cols: [text('text', 'Title'), number('count', 'Pages'), pageList]},
    {id: 'dup-descriptions', title: 'Duplicate descriptions',
     rows: groups(data.duplicates.descriptions, 'description'),
     cols: [text('text', 'Description'), number('count', 'Pages'), pageList]},
    {id: 'missing', title: 'Missing titles or descriptions', rows: missing,
     cols: [url('url', 'Page'), text('missing', 'Missing')]},
    {id: 'noindex', title: 'Pages marked noindex', rows: pages.filter((p) => p.noindex),
     cols: [url('url', 'Page'), text('title', 'Title')]},
    {id: 'no-body', title: 'Pages without <body>', rows: pages.filter((p) => !p.has_body),
     note: 'They get no record in the window, the text report or the sitemap.',
     cols: [url('url', 'Page'), number('status', 'Status'), text('content_type', 'Type')]},
    {id: 'slowest', title: 'The 20 slowest pages', rows: slowest,
     note: unmeasured && pages.length ? 'Response times were not recorded by this crawl.' : '',
     cols: [url('url', 'Page'), number('response_ms', 'Time (ms)'), number('bytes', 'Bytes'),
            number('status', 'Status')]},
  ];

  function compareValues(a, b) {
    if (a === b) return 0;
    if (a === null || a === undefined) return 1;
    if (b === null || b === undefined) return -1;
    return typeof a === 'number' && typeof b === 'number' ? a - b : collator.compare(a, b);
  }

  const views = [];

  function tableView(spec) {
    const state = {sortColumn: -1, descending: false, filter: '', page: 0, printing: false};
    const searchText = spec.rows.map((r) => spec.cols.map(
        (c) => (c.filter ? c.filter(r) : String(c.sort(r) ?? ''))).join('\u0001').toLowerCase());
    let order = spec.rows.map((_, i) => i);
    let shown = order;

    const tbody = el('tbody');
    const status = el('span', {class: 'rows', 'aria-live': 'polite'});
    const buttons = {};
    const pager = el('div', {class: 'pager'}, [
      ['first', '«', 'First page'], ['prev', '‹', 'Previous page'], ['next', '›', 'Next page'],
      ['last', '»', 'Last page']].map(([name, label, title]) => {
        buttons[name] = el('button', {type: 'button', title, 'aria-label': title}, label);
        return buttons[name];
      }));
    pager.insertBefore(status, buttons.next);
    const heads = spec.cols.map((c, i) => {
      const button = el('button', {type: 'button'}, c.label);
      button.addEventListener('click', () => sortBy(i));
      return el('th', {scope: 'col', class: (c.num ? 'num' : '') + (c.wide ? ' wide' : '')},
                button);
    });
    const filter = el('input', {type: 'search', placeholder: 'Filter ' + spec.rows.length +
                                ' rows', 'aria-label': 'Filter ' + spec.title});
    let timer = 0;
    filter.addEventListener('input', () => {
      clearTimeout(timer);
      timer = setTimeout(() => { state.filter = filter.value.trim().toLowerCase(); refilter(); },
                         120);
    });

    function refilter() {
      shown = state.filter ? order.filter((i) => searchText[i].includes(state.filter)) : order;
      state.page = 0;
      render();
    }

    function sortBy(column) {
      state.descending = state.sortColumn === column ? !state.descending : false;
      state.sortColumn = column;
      const key = spec.cols[column].sort;
      const keys = spec.rows.map(key);
      order = spec.rows.map((_, i) => i).sort((a, b) => compareValues(keys[a], keys[b]) ||
                                                          a - b);
      if (state.descending) order.reverse();
      heads.forEach((th, i) => th.setAttribute(
          'aria-sort', i !== column ? 'none' : state.descending ? 'descending' : 'ascending'));
      refilter();
    }

    function render() {
      const pageCount = Math.max(1, Math.ceil(shown.length / PAGE_ROWS));
      state.page = Math.min(Math.max(state.page, 0), pageCount - 1);
      const from = state.printing ? 0 : state.page * PAGE_ROWS;
      const to = state.printing ? shown.length : Math.min(shown.length, from + PAGE_ROWS);
      const rows = [];
      for (let k = from; k < to; ++k) {
        const row = spec.rows[shown[k]];
        rows.push(el('tr', {}, spec.cols.map((c) => el('td', {
          class: (c.num ? 'num' : '') + (c.wide ? ' wide' : ''), 'data-label': c.label},
                                                       c.cell(row, state.printing)))));
      }
      if (rows.length === 0)
        rows.push(el('tr', {}, el('td', {colspan: spec.cols.length, class: 'none'},
                                  'No row holds “' + filter.value + '”.')));
      tbody.replaceChildren(...rows);
      status.textContent = shown.length === 0 ? '0 rows' :
          count(from + 1) + '–' + count(to) + ' of ' + count(shown.length);
      buttons.first.disabled = buttons.prev.disabled = state.page === 0;
      buttons.next.disabled = buttons.last.disabled = state.page >= pageCount - 1;
      pager.hidden = shown.length <= PAGE_ROWS && !state.filter;
    }

    const move = {first: () => 0, prev: () => state.page - 1, next: () => state.page + 1,
                  last: () => Infinity};
    for (const [name, to] of Object.entries(move))
      buttons[name].addEventListener('click', () => { state.page = to(); render(); });

    const section = el('section', {id: spec.id, class: 'table-section'}, [
      el('h2', {}, [spec.title, el('span', {class: 'badge'}, count(spec.rows.length))]),
      spec.note ? el('p', {class: 'note'}, spec.note) : null]);
    if (spec.rows.length === 0) {
      section.classList.add('empty');
      section.append(el('p', {class: 'none'}, 'None.'));
      return {section, print: () => {}};
    }
    if (spec.rows.length > 5) section.append(el('div', {class: 'tools'}, filter));
    section.append(el('div', {class: 'scroll'}, el('table', {}, [
                     el('thead', {}, el('tr', {}, heads)), tbody])),
                   pager);
    render();
    return {section, print: (on) => { state.printing = on; render(); }};
  }

  const contents = document.getElementById('contents');
  const tablesBox = document.getElementById('tables');
  for (const spec of tables) {
    const view = tableView(spec);
    views.push(view);
    tablesBox.append(view.section);
    contents.append(el('a', {href: '#' + spec.id, class: spec.rows.length ? '' : 'empty'},
                       [spec.title, ' ', el('span', {class: 'badge'}, count(spec.rows.length))]));
  }

  // On paper every row of a table is shown, as filtered.
  window.addEventListener('beforeprint', () => views.forEach((v) => v.print(true)));
  window.addEventListener('afterprint', () => views.forEach((v) => v.print(false)));

  // For timing: the script's own time, and the time since the page was asked for.
  document.body.setAttribute('data-render-ms', String(Math.round(performance.now() - renderStart)));
  document.body.setAttribute('data-ready-ms', String(Math.round(performance.now())));
})();
