// Script 4 of 6: the report's tables.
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
  {id: 'suspect', title: 'Suspect links',
   note: 'Pages, resources and outbound links whose answer looks like a block rather than a ' +
         'fault: a rate limit (429), a bot filter’s challenge (403 or 503), 999, or a sign-in ' +
         'that an outside host asks for (401). Not counted as broken.',
   rows: suspect, cols: [text('checked_as', 'Link'), ...brokenColumns]},
  {id: 'unchecked', title: 'Links not checked',
   note: 'Resources and outbound links whose check was stopped before its answer came.',
   rows: unchecked, cols: [text('kind', 'Kind'), url('url', 'URL'), foundOn]},
  {id: 'unfetched', title: 'Links not fetched',
   note: 'Blocked by robots.txt, malformed, or not followed: shaped like a spider trap’s.',
   rows: unfetched, cols: [text('kind', 'Kind'), url('url', 'URL'), text('reason', 'Why'),
                           foundOn]},
  {id: 'keywords', title: 'Keyword problems',
   note: 'Meta keywords that the page’s text does not hold.',
   notRun: notRun.keywords && 'the keyword audit was off, or no page was recorded.',
   rows: data.keyword_problems, cols: [url('url', 'Page'), text('keyword', 'Keyword')]},
  {id: 'search', title: 'Search hits', rows: data.search_hits,
   notRun: notRun.search && 'no search text was given, or no page was recorded.',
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
// With --check-sitemaps only: the sitemaps as read, and what they say against the crawl.
if (data.sitemaps) {
  tables.push(
    {id: 'sitemaps', title: 'Sitemaps',
     note: 'The site’s own sitemaps and indexes, as robots.txt or an index names them.',
     rows: data.sitemaps,
     cols: [url('url', 'Sitemap'), number('status', 'Status'), number('url_count', 'URLs'),
            text('problem', 'Problem'), url('listed_in', 'Named in')]},
    {id: 'sitemap-findings', title: 'Sitemaps against the crawl',
     note: 'Sitemaps not read (sitemap_error), URLs of a sitemap that no page links to ' +
           '(sitemap_orphan), that fail, redirect, are noindex or canonical elsewhere ' +
           '(sitemap_broken), and indexable pages that no sitemap lists (not_in_sitemap).',
     rows: data.sitemap_findings,
     cols: [text('kind', 'Kind'), url('url', 'URL'), number('status', 'Status'),
            text('reason', 'Why'), url('target', 'Target'), url('sitemap', 'Sitemap')]});
}

const views = [];
const contents = document.getElementById('contents');
const tablesBox = document.getElementById('tables');
function addTable(spec) {
  const view = tableView(spec);
  views.push(view);
  tablesBox.append(view.section);
  contents.append(el('a', {href: '#' + spec.id, class: spec.rows.length ? '' : 'empty'},
                     [spec.title, ' ', el('span', {class: 'badge'}, rowBadge(spec))]));
}

// On paper every row of a table is shown, as filtered.
window.addEventListener('beforeprint', () => views.forEach((v) => v.print(true)));
window.addEventListener('afterprint', () => views.forEach((v) => v.print(false)));
