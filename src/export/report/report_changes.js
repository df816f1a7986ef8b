// Script 5 of 6: "Since the last crawl", at the top, when the crawl was compared with a baseline;
// and how many checks took their answer from the check cache, on the line under the title.
const CHANGE_ROWS = 50;

if (typeof data.crawl.checks_from_cache === 'number')
  document.getElementById('crawl-line').append(
      ' · ' + count(data.crawl.checks_from_cache) +
      (data.crawl.checks_from_cache === 1 ? ' check' : ' checks') +
      ' answered from the check cache');

// The first rows of a list, and how many more the JSON holds.
function changeList(title, items, row) {
  if (items.length === 0) return null;
  const list = el('ul', {class: 'change-list'}, items.slice(0, CHANGE_ROWS).map(
      (item) => el('li', {}, row(item))));
  const more = items.length > CHANGE_ROWS ?
      el('p', {class: 'note'}, 'and ' + count(items.length - CHANGE_ROWS) +
                               ' more, in the JSON’s "changes"') : null;
  return el('div', {class: 'change-group'},
            [el('h3', {}, [title, ' ', el('span', {class: 'badge'}, count(items.length))]),
             list, more]);
}

const problemRow = (p) => [
  el('span', {class: 'kind'}, p.type ? p.kind + ' · ' + p.type : p.kind), ' ', urlNode(p.url),
  ' ', el('span', {class: 'status'},
           p.reason || (p.status === null ? 'no answer' : String(p.status))),
  p.found_on.length ? el('span', {class: 'link-text'},
                         ' on ' + p.found_on[0] + (p.found_on.length > 1 ?
                             ' and ' + count(p.found_on.length - 1) + ' more' : '')) : null];
const shown = (value) => (value === null ? '–' : typeof value === 'string' ? '“' + value + '”' :
                                                                            String(value));

if (data.changes) {
  const c = data.changes;
  const box = document.getElementById('changes');
  box.hidden = false;
  box.append(
      el('h2', {}, 'Since the last crawl'),
      el('p', {class: 'note'}, 'Compared with the crawl started ' +
                               timeText(c.baseline.started) + ' (Tarnwick ' +
                               c.baseline.version + ').'),
      el('div', {class: 'tiles'}, [
        tile('new problems', count(c.new_problems.length), 'changes',
             c.new_problems.length > 0),
        tile('fixed', count(c.fixed_problems.length), 'changes'),
        tile('still there', count(c.still_there.length), 'changes'),
        tile('pages appeared', count(c.pages_appeared.length), 'changes'),
        tile('pages gone', count(c.pages_gone.length), 'changes', c.pages_gone.length > 0),
        tile('page changes', count(c.pages_changed.length), 'changes')]));
  for (const group of [
         changeList('New problems', c.new_problems, problemRow),
         changeList('Fixed problems', c.fixed_problems, problemRow),
         changeList('Pages that appeared', c.pages_appeared, (u) => urlNode(u)),
         changeList('Pages that went away', c.pages_gone, (u) => urlNode(u)),
         changeList('Pages that changed', c.pages_changed, (ch) => [
           urlNode(ch.url), ' ', el('span', {class: 'kind'}, ch.field), ' ',
           shown(ch.before) + ' → ' + shown(ch.after)])])
    if (group) box.append(group);
}
