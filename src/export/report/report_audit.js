// Script 6 of 6: the site audit — the issues overview that opens the report, a table for each
// issue, every URL in one table, the pages with their problems — then the tables of script 4, and
// the timing marks. The rows of the pages and links are shared by all of them, not copied.
const issues = data.issues || [];
const issueId = (issue) => 'issue-' + issue.type.replace(/_/g, '-');
// A redirect's path goes with its link's row; the links to update are rows of their own.
// So does why a page holds an issue, for the rules that say why.
for (const issue of issues) {
  (issue.redirects || []).forEach((path, k) => { links[issue.links[k]].path = path; });
  (issue.reasons || []).forEach((why, k) => {
    const page = pages[issue.pages[k]];
    page.why = Object.assign(page.why || {}, {[issue.type]: why});
  });
}
const whyOf = (issue) => (r) => (r.why || {})[issue.type] || '';
const rowsOf = (issue) => (issue.pages ? issue.pages.map((i) => pages[i]) :
                           issue.updates ? issue.updates :
                                           (issue.links || []).map((i) => links[i]));
// The report leaves out an h1 that is the page's title again, and members at their default.
const h1Of = (p) => (p.h1_count ? (p.h1 ?? p.title) : '');
const value = (key, fallback) => (r) => r[key] ?? fallback;

// --- The overview: each issue type, worst first, with its count and the way to its table.
const overview = document.getElementById('overview');
const found = issues.filter((i) => i.count > 0);
overview.append(el('h2', {}, ['Issues', el('span', {class: 'badge'}, count(found.length))]));
overview.append(found.length === 0 ?
    el('p', {class: 'none'}, 'No issue found.') :
    el('ul', {class: 'issues'}, found.map((issue) => el('li', {class: 'issue ' + issue.severity}, [
      el('span', {class: 'severity'}, issue.severity),
      el('a', {href: '#' + issueId(issue)}, issue.title),
      el('span', {class: 'badge'}, count(issue.count)),
      el('span', {class: 'advice'}, issue.advice)]))));

// --- A table for each issue found, with the column that shows what it is about.
const pageDetail = {
  duplicate_title: text('title', 'Title'),
  title_too_long: {label: 'Length', num: true, sort: (r) => r.title.length,
                   cell: (r) => count(r.title.length)},
  duplicate_description: text('description', 'Description'),
  several_h1: {label: 'h1', num: true, sort: value('h1_count', 0), cell: (r) => count(r.h1_count)},
  images_without_alt: {label: 'Images', num: true, sort: value('images_without_alt', 0),
                       cell: (r) => count(r.images_without_alt || 0)},
  noindex_linked: {label: 'Linked from', num: true, sort: value('linked_from', 0),
                   cell: (r) => count(r.linked_from || 0)},
  mixed_content: {label: 'Over http', sort: (r) => (r.insecure_resources || []).join(' '),
                  cell: (r, printing) => foundOnCell((r.insecure_resources || []).map(
                      (u) => ({url: u})), printing), wide: true},
  slow_pages: number('response_ms', 'Time (ms)'),
  large_pages: number('bytes', 'Bytes'),
  deep_pages: number('depth', 'Depth'),
};
pageDetail.title_too_short = pageDetail.title_too_long;
const linkColumns = (issue) => [url('url', 'URL'), number('status', 'Status'),
                                issue.type.includes('redirect') ? url('target', 'Target') :
                                                                  text('reason', 'Reason'),
                                foundOn];
const hopsText = (r) => r.path.hops.join(' → ') + (r.path.loop ? ' (loop)' : '');
const hops = {label: 'Hops', sort: (r) => r.path.hops.length, filter: hopsText, wide: true,
              cell: (r) => el('ol', {class: 'hops'}, r.path.hops.map((u) => el('li', {}, urlNode(u)))
                  .concat(r.path.loop ? [el('li', {class: 'loop'}, 'back again: a loop')] : []))};
const updateColumns = [url('page', 'Page'), text('text', 'Link text'), url('link', 'Link'),
                       {label: 'Link instead to', sort: (r) => r.target || '', wide: true,
                        cell: (r) => (r.target ? urlNode(r.target) : 'nowhere: a loop')}];
const issueColumns = (issue) => {
  if (issue.reasons)
    return [url('url', 'Page'), {label: 'Why', sort: whyOf(issue), cell: whyOf(issue), wide: true}];
  if (issue.pages)
    return [url('url', 'Page'), text('title', 'Title')].concat(
        pageDetail[issue.type] ? [pageDetail[issue.type]] : []);
  if (issue.updates) return updateColumns;
  if (issue.redirects) return [url('url', 'URL'), number('status', 'Status'), hops, foundOn];
  return linkColumns(issue);
};
const issueTables = found.map((issue) => ({
  id: issueId(issue), title: issue.title, note: issue.advice, rows: rowsOf(issue),
  cols: issueColumns(issue)}));

// --- Every URL: the pages read, and the links listed (failed, redirects, broken, not fetched).
const allRows = pages.concat(links);
const isPage = (r) => r.kind === undefined;
const indexable = (r) => (!isPage(r) ? 'no: ' + r.kind :
                          r.why_not_indexable ? 'no: ' + r.why_not_indexable : 'yes');
const pageNumber = (key, label) => ({label, num: true, sort: (r) => (isPage(r) ? r[key] || 0 : null),
                                     cell: (r) => (isPage(r) ? count(r[key] || 0) : '–')});
const pageText = (label, get) => ({label, sort: (r) => (isPage(r) ? get(r) : ''),
                                   cell: (r) => (isPage(r) ? get(r) : '')});
const allUrls = {
  id: 'all-urls', title: 'All URLs',
  note: 'Every page read and every link listed, with the facts of each page.',
  rows: allRows,
  cols: [url('url', 'URL'), number('status', 'Status'),
         {label: 'Kind', sort: (r) => r.kind || 'page', cell: (r) => r.kind || 'page'},
         {label: 'Indexable', sort: indexable, cell: indexable},
         pageText('Title', (r) => r.title), pageNumber('title_length', 'Title length'),
         pageNumber('description_length', 'Description length'), pageText('h1', h1Of),
         pageText('Canonical', (r) => r.canonical || ''), pageNumber('depth', 'Depth'),
         {label: 'Links in', num: true, sort: (r) => (isPage(r) ? r.linked_from || 0 :
                                                                   r.found_on.length),
          cell: (r) => count(isPage(r) ? r.linked_from || 0 : r.found_on.length)},
         pageNumber('links_out', 'Links out'), pageNumber('words', 'Words'),
         pageNumber('bytes', 'Bytes'), pageNumber('response_ms', 'Time (ms)')]};
for (const p of pages) {
  p.title_length = p.title.length;
  p.description_length = p.description.length;
}

// --- By page: each page that holds a problem, with its problems; a link's is its pages'.
const problemsOf = new Map();
const addProblem = (pageUrl, problem) => {
  if (!problemsOf.has(pageUrl)) problemsOf.set(pageUrl, []);
  problemsOf.get(pageUrl).push(problem);
};
for (const issue of found)
  for (const row of rowsOf(issue)) {
    if (issue.reasons) addProblem(row.url, issue.title + ': ' + whyOf(issue)(row));
    else if (issue.pages) addProblem(row.url, issue.title);
    else if (issue.updates) addProblem(row.page, issue.title + ': ' + row.link);
    else for (const s of row.found_on) addProblem(s.url, issue.title + ': ' + row.url);
  }
const byPage = {
  id: 'by-page', title: 'Problems by page',
  note: 'Each page that holds a problem, with all of its problems: to fix one page at a time.',
  rows: [...problemsOf].map(([page, problems]) => ({url: page, problems})),
  cols: [url('url', 'Page'), {label: 'Problems', num: true, sort: (r) => r.problems.length,
                              cell: (r) => count(r.problems.length)},
         {label: 'What', sort: (r) => r.problems.join('; '), wide: true,
          cell: (r) => el('ul', {class: 'found-on'}, r.problems.map((p) => el('li', {}, p)))}]};

[allUrls, byPage, ...issueTables, ...tables].forEach(addTable);

// For timing: the script's own time, and the time since the page was asked for.
document.body.setAttribute('data-render-ms', String(Math.round(performance.now() - renderStart)));
document.body.setAttribute('data-ready-ms', String(Math.round(performance.now())));
