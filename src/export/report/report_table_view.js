// Script 3 of 6: a table that sorts by a click on a column, filters by a text box, shows a page
// of rows at a time (all rows on paper) and saves its rows, as sorted and filtered, as CSV.
function compareValues(a, b) {
  if (a === b) return 0;
  if (a === null || a === undefined) return 1;
  if (b === null || b === undefined) return -1;
  return typeof a === 'number' && typeof b === 'number' ? a - b : collator.compare(a, b);
}

// A table's count of rows, or what a check that did not run has instead.
const rowBadge = (spec) => (spec.notRun && !spec.rows.length ? 'not run' :
                                                               count(spec.rows.length));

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

  // A cell's text in the CSV: the filter's text where the cell is a list, else its sort key.
  // A text that a spreadsheet would run as a formula gets a quote first.
  function csvField(column, row) {
    let value = String((column.filter ? column.filter(row) : column.sort(row)) ?? '');
    if (/^[=+\-@\t\r]/.test(value) && !/^-?[0-9.]+$/.test(value)) value = "'" + value;
    return /[",\r\n]/.test(value) ? '"' + value.replace(/"/g, '""') + '"' : value;
  }

  // Made in the page and handed to the browser as a download: nothing is fetched or sent.
  function saveCsv() {
    const lines = [spec.cols.map((c) => csvField({sort: () => c.label}, null)).join(',')];
    for (const i of shown) lines.push(spec.cols.map((c) => csvField(c, spec.rows[i])).join(','));
    const blob = new Blob(['\ufeff' + lines.join('\r\n') + '\r\n'], {type: 'text/csv'});
    const link = el('a', {href: URL.createObjectURL(blob), download: spec.id + '.csv'});
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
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
    el('h2', {}, [spec.title, el('span', {class: 'badge'}, rowBadge(spec))]),
    spec.note ? el('p', {class: 'note'}, spec.note) : null]);
  if (spec.rows.length === 0) {
    section.classList.add('empty');
    section.append(spec.notRun ? el('p', {class: 'not-run'}, 'Not run: ' + spec.notRun) :
                                 el('p', {class: 'none'}, 'None.'));
    return {section, print: () => {}};
  }
  const save = el('button', {type: 'button', class: 'csv', title: 'Save these rows as CSV'},
                  'Save as CSV');
  save.addEventListener('click', saveCsv);
  section.append(el('div', {class: 'tools'}, [spec.rows.length > 5 ? filter : null, save]));
  section.append(el('div', {class: 'scroll'}, el('table', {}, [
                   el('thead', {}, el('tr', {}, heads)), tbody])),
                 pager);
  render();
  return {section, print: (on) => { state.printing = on; render(); }};
}
