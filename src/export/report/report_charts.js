// Script 2 of 6: the charts, as inline SVG that scales with its box.
// A status of 0 is a network failure: no answer came.
function statusClass(status) {
  if (status === null) return 'none';
  return status === 0 ? 'bad' : status < 300 ? 'ok' : status < 400 ? 'moved' : 'bad';
}
const statusLabel = (status) => (status === null ? 'none' : status === 0 ? 'no answer' :
                                                             String(status));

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

// Every URL fetched or checked, by its answer: the pages, and the links that were asked (a
// redirect is a hop asked; a link not checked has no status and no bar).
const asked = new Set(['failed', 'file', 'resource', 'outbound', 'redirect']);
const statusCounts = tally(pages.map((p) => p.status));
for (const c of data.link_counts)
  if (asked.has(c.kind) && c.status !== null)
    statusCounts.set(c.status, (statusCounts.get(c.status) || 0) + c.count);
// The statuses rising, no answer after them and an unknown status last.
const statusOrder = (s) => (s === null ? 2000 : s === 0 ? 1000 : s);
const statuses = [...statusCounts.entries()]
                     .sort((a, b) => statusOrder(a[0]) - statusOrder(b[0]));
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
    chartFigure('Status codes of every URL fetched',
                columnChart(statuses.map(([s, n]) => (
                    {label: statusLabel(s), value: n, cls: statusClass(s)}))),
                statusCounts.size === 0 ? 'Nothing was fetched.' : pages.length ? unmeasured : ''),
    chartFigure('Depth (clicks from the start page)',
                columnChart(Array.from({length: maxDepth + 1},
                                       (_, d) => ({label: String(d), value: depths.get(d) || 0}))),
                unmeasured),
    chartFigure('Response time',
                columnChart(timeBuckets.map((b, i) => ({label: b[1], value: times.get(i) || 0}))),
                unmeasured),
    chartFigure('Pages per folder (top 10)',
                barChart(folders.map(([f, n]) => ({label: f, value: n}))), noPages));
