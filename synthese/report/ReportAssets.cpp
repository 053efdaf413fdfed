#include "synthese/report/ReportAssets.h"

namespace synthese {

const std::string_view ReportStyle = R"css(
:root {
  --ink: #1f2933; --muted: #5c6877; --line: #dde2e8; --rule: #eef1f4; --paper: #fff; --ground: #f3f5f8;
  --accent: #2f6690; --accent-dark: #1d4a6c; --mark: #e6f0f8;
  --old: #8a5a00; --old-ground: #fff3d6; --bad: #b42318; --bad-ground: #fde7e5; --none: #596572; --none-ground: #eceff2;
}
* { box-sizing: border-box; }
body { margin: 0; font: 15px/1.45 system-ui, "Segoe UI", "DejaVu Sans", sans-serif; color: var(--ink); background: var(--ground); }
header { background: var(--paper); border-bottom: 1px solid var(--line); }
header > div, main { max-width: 1120px; margin: 0 auto; padding: 0 28px; }
header > div { padding-top: 18px; padding-bottom: 12px; }
h1 { margin: 0; font-size: 24px; font-weight: 650; }
header p { margin: 2px 0 10px; color: var(--muted); }
nav a { margin-right: 18px; color: var(--accent); font-weight: 600; text-decoration: none; }
nav a:hover, nav a:focus { text-decoration: underline; }
main { padding-top: 20px; padding-bottom: 40px; }
section { background: var(--paper); border: 1px solid var(--line); border-radius: 8px; padding: 16px 20px; margin-bottom: 18px; }
h2 { margin: 0 0 12px; font-size: 17px; font-weight: 650; }
h2 small { color: var(--muted); font-weight: 400; font-size: 15px; }
.totals { display: flex; flex-wrap: wrap; gap: 10px; margin: 0; }
.totals div { flex: 1 1 auto; min-width: 96px; display: flex; flex-direction: column-reverse; justify-content: flex-end;
  padding: 8px 12px; border-radius: 6px; background: var(--ground); }
.totals dd { margin: 0; white-space: nowrap; font-size: 26px; font-weight: 650; font-variant-numeric: tabular-nums; }
.totals dt { color: var(--muted); font-size: 13px; }
.totals .old { background: var(--old-ground); }
.totals .unreadable { background: var(--bad-ground); }
#graphique svg { display: block; width: 100%; height: auto; font-size: 13px; }
#graphique text { fill: var(--ink); }
#graphique .label { text-anchor: end; }
#graphique .count { fill: var(--muted); }
#graphique rect { fill: var(--accent); }
#graphique a:hover rect, #graphique a:focus rect { fill: var(--accent-dark); }
.tools { display: flex; align-items: center; gap: 12px; margin: 0 0 10px; }
.tools[hidden] { display: none; }
input[type=search] { width: min(420px, 100%); padding: 7px 10px; font: inherit; border: 1px solid #b9c2cc; border-radius: 6px; }
input[type=search]:focus { outline: 2px solid var(--accent); outline-offset: 1px; border-color: var(--accent); }
output { color: var(--muted); font-size: 13px; }
table { width: 100%; border-collapse: collapse; }
th { text-align: left; font-size: 13px; font-weight: 600; color: var(--muted); border-bottom: 2px solid var(--line); padding: 6px 8px; }
/* Words break only where they may (blanks, hyphens, and the <wbr> the script puts after a name's
   separators); a long word without any still breaks rather than overflow. */
td { padding: 5px 8px; border-bottom: 1px solid var(--rule); vertical-align: top; overflow-wrap: break-word; }
tbody tr:hover { background: #f8fafc; }
tr:target { background: var(--mark); }
#programmes td:last-child, #programmes th:last-child, #postes td:nth-child(4), #postes th:nth-child(4),
#ambigues td:nth-child(2), #ambigues th:nth-child(2) { text-align: right; font-variant-numeric: tabular-nums; white-space: nowrap; }
/* The long tables lay each row out on its own (flex rows, lighter than grid or table ones),
   so that a page of drawn rows keeps its columns. */
#liste-programmes, #liste-postes, #liste-titres, #liste-programmes > *, #liste-postes > *, #liste-titres > * { display: block; }
#liste-programmes > * > tr, #liste-postes > * > tr, #liste-titres > * > tr { display: flex; }
#liste-programmes > * > tr > *, #liste-postes > * > tr > *, #liste-titres > * > tr > * { flex: 0 0 7rem; }
#liste-programmes > * > tr > :first-child, #liste-postes > * > tr > :first-child, #liste-titres > * > tr > :first-child { flex: 1 1 0; min-width: 0; }
#liste-postes > * > tr > :nth-child(2) { flex-basis: 11rem; }
#liste-postes > * > tr > :nth-child(3) { flex-basis: 6rem; text-align: right; font-variant-numeric: tabular-nums; }
/* An opened computer: its view on a line of its own, the table's whole width. */
#liste-postes > tbody > tr { flex-wrap: wrap; }
#liste-postes > tbody > tr > td.vue-poste { flex: 1 0 100%; border-bottom: 0; padding-top: 0; }
#liste-postes > tbody > tr > td.vue-poste[hidden] { display: none; }
.marque-ecart { display: block; color: var(--bad); font-size: 12px; }
#liste-postes > * > tr > :last-child { flex: 1.4 1 0; min-width: 0; }
#liste-programmes > tbody > tr[hidden], #liste-postes > tbody > tr[hidden], #liste-titres > tbody > tr[hidden] { display: none; }
#liste-programmes[hidden], #liste-postes[hidden], #liste-titres[hidden] { display: none; }
.pages { display: flex; align-items: center; justify-content: flex-end; gap: 12px; margin: 8px 0 0; }
.pages[hidden] { display: none; }
.pages button { padding: 4px 10px; font: inherit; font-size: 13px; color: var(--accent); background: var(--paper);
  border: 1px solid #b9c2cc; border-radius: 6px; cursor: pointer; }
.pages button:disabled { color: var(--muted); cursor: default; }
#titres td:not(:first-child), #titres th:not(:first-child), #conformite td:nth-child(n+3), #conformite th:nth-child(n+3) {
  text-align: right; font-variant-numeric: tabular-nums; white-space: nowrap; }
tr.retard > td:last-child, tr.ecart > td:nth-child(3) { color: var(--old); font-weight: 650; }
tr.ecart > td:nth-child(3) { color: var(--bad); }
.versions small { color: var(--muted); }
.versions, .en-retard, .ecarts-poste, #conformite details p { margin: 4px 0 6px 18px; font-size: 13px; }
#postes .en-retard, #postes .ecarts-poste, #postes .changements-poste { margin: 2px 0 2px 0; font-size: 12px; }
a.poste { color: inherit; text-decoration: none; }
a.poste::before { content: "\25B8\00A0"; color: var(--muted); }
a.poste[aria-expanded=true]::before { content: "\25BE\00A0"; }
a.poste:hover, a.poste:focus-visible { color: var(--accent); text-decoration: underline; }
.en-retard { color: var(--old); }
.ecarts-poste { color: var(--bad); }
.en-retard a, .ecarts-poste a, #conformite details a { color: inherit; }
#liste-titres.seulement-retard .versions { display: none; }
.programmes-du-poste { margin: 4px 0 8px 14px; font-size: 13px; }
.programmes-du-poste table { width: auto; min-width: 60%; }
.programmes-du-poste td, .programmes-du-poste th { padding: 2px 8px; }
.programmes-du-poste a { color: inherit; text-decoration: none; }
.programmes-du-poste a:hover { text-decoration: underline; }
th button { all: inherit; padding: 0; cursor: pointer; }
th button:hover, th button:focus-visible { color: var(--accent); }
th[aria-sort=ascending] button::after { content: " \25B4"; }
th[aria-sort=descending] button::after { content: " \25BE"; }
.tools label { display: inline-flex; align-items: center; gap: 6px; color: var(--muted); font-size: 13px; }
.tools select, .tools input[type=date] { padding: 5px 8px; font: inherit; border: 1px solid #b9c2cc; border-radius: 6px; color: var(--ink); }
.sans-script[hidden] { display: none; }
.sans-script { color: var(--muted); font-size: 13px; margin: 0 0 10px; }
.totals div { position: relative; }
.totals dd a { color: inherit; text-decoration: none; }
.totals dd a::after { content: ""; position: absolute; inset: 0; border-radius: 6px; }
.totals dd a:hover::after, .totals dd a:focus-visible::after { outline: 2px solid var(--accent); }
#postes td:nth-child(2), #postes td:nth-child(3) { white-space: nowrap; font-variant-numeric: tabular-nums; }
.tools small { color: var(--muted); font-size: 12px; }
.tools input[type=text] { padding: 5px 8px; font: inherit; border: 1px solid #b9c2cc; border-radius: 6px; color: var(--ink); }
summary { cursor: pointer; }
summary:hover { color: var(--accent); }
details p { margin: 4px 0 6px 18px; color: var(--muted); font-size: 13px; }
tr.ancien > td:first-child, tr.illisible > td:first-child, tr.vide > td:first-child, tr.absent > td:first-child { box-shadow: inset 3px 0 var(--state); }
tr.ancien { --state: var(--old); --state-ground: var(--old-ground); }
tr.illisible { --state: var(--bad); --state-ground: var(--bad-ground); }
tr.vide, tr.absent { --state: var(--none); --state-ground: var(--none-ground); }
tr td > b { display: inline-block; padding: 0 8px; border-radius: 10px; font-size: 13px; font-weight: 600; color: var(--state); background: var(--state-ground); }
code { font: 13px/1.4 ui-monospace, "DejaVu Sans Mono", Consolas, monospace; word-break: break-all; }
mark { background: #ffd84d; color: inherit; padding: 0 2px; border-radius: 2px; font-weight: 700; }
.none { color: var(--muted); font-style: italic; margin: 0; }
h3 { margin: 14px 0 8px; font-size: 15px; font-weight: 650; }
h3 small { color: var(--muted); font-weight: 400; }
.problem { margin: 0 0 10px; padding: 8px 12px; border-radius: 6px; color: var(--bad); background: var(--bad-ground); }
#changements td:first-child { white-space: nowrap; font-variant-numeric: tabular-nums; }
#changements tr.installe { --state: #177534; --state-ground: #e3f4e8; }
#changements tr.desinstalle, #changements tr.retire, #changements tr.retrograde { --state: var(--bad); --state-ground: var(--bad-ground); }
#changements tr.maj, #changements tr.nouveau { --state: var(--accent); --state-ground: var(--mark); }
footer { color: var(--muted); font-size: 13px; text-align: center; padding-bottom: 24px; }
)css";

// Draws the large lists (computers, programs, titles, changes) a page at a time from
// the data the page holds once, and a program's, a rule's or a computer's
// details when they are opened; filters a list as one types (accents and case
// ignored, every word must match) and by the other conditions beside it, over
// all its items; sorts the computers; opens what the chart, a tile, a link or
// an address points at. Written in ASCII: French letters as \u escapes; texts
// go in as text, never as markup.
const std::string_view ReportScript = R"js(
"use strict";
(() => {
  // Hidden one by one: a class on the root would restyle the whole page.
  for (const note of document.querySelectorAll(".sans-script")) note.hidden = true;
  for (const note of document.querySelectorAll(".avec-script")) note.hidden = false;
  const byId = (id) => document.getElementById(id);
  const data = JSON.parse(byId("donnees").textContent);
  const fold = (text) => text.normalize("NFD").replace(/[\u0300-\u036f]/g, "").toLowerCase();
  const grouped = (n) => String(n).replace(/\B(?=(\d{3})+(?!\d))/g, "\u00a0");
  const element = (tag, text, className) => {
    const node = document.createElement(tag);
    if (text !== undefined) node.textContent = text;
    if (className) node.className = className;
    return node;
  };
  const link = (text, target, className) => {
    const node = element("a", text, className);
    node.href = "#" + target;
    return node;
  };
  const versions = (before, after) => before && after ? before + " \u2192 " + after : before || after;
  // A name as text that may wrap after its separators (_ . \\ / and the like) besides blanks and hyphens.
  const breakable = (text) => {
    const parts = text.split(/(?<=[_.\\/,;:+)\]])/);
    if (parts.length === 1) return document.createTextNode(text);
    const fragment = document.createDocumentFragment();
    parts.forEach((part, k) => { if (k > 0) fragment.append(element("wbr")); fragment.append(part); });
    return fragment;
  };
  // A date the way the tables write it: "2026-05-17 00:00". from and to are typed
  // as "AAAA", "AAAA-MM" or "AAAA-MM-JJ", either may be empty; both ends count.
  const withinDates = (date, from, to) =>
    (!from || date.slice(0, from.length) >= from) && (!to || date.slice(0, to.length) <= to);
  const typedDate = (input) => /^\d{4}(-\d{2}(-\d{2})?)?$/.test(input.value.trim()) ? input.value.trim() : "";
  // The range typed in two boxes keeps the items of a list whose date falls in it.
  const filterByDates = (list, from, to, dateOf) => {
    const byDate = () => {
      const start = typedDate(from), end = typedDate(to);
      list.set("date", !start && !end ? null : (k) => withinDates(dateOf(k), start, end));
    };
    from.addEventListener("input", byDate);
    to.addEventListener("input", byDate);
  };
  const pageSize = 100;

  // Filters by table: each has its conditions, all of which an item must meet,
  // what clears them, its counter, and keyOf(i), the folded text searched.
  const filters = new Map();
  const filterCommon = (filter, total) => {
    filter.conditions = new Map();
    filter.clears = [];
    filter.counter = null;
    filter.count = (shown) => {
      if (!filter.counter) return;
      const active = Array.from(filter.conditions.values()).some(Boolean);
      filter.counter.textContent = !active ? "" : shown === 0 ? "aucun r\u00e9sultat"
        : grouped(shown) + " sur " + grouped(total);
    };
    filter.tests = () => Array.from(filter.conditions.values()).filter(Boolean);
    filter.set = (name, test) => { filter.conditions.set(name, test); filter.apply(); };
    filter.clear = () => { filter.clears.forEach((clear) => clear()); filter.apply(); };
  };

  // A list drawn a page at a time: its items (0 to count - 1) in their order,
  // those the filters keep, the page on screen. draw(i) makes item i's row.
  const drawnList = (table, count, draw, keyOf) => {
    const body = table.tBodies[0];
    const list = { order: Array.from({ length: count }, (_, i) => i), page: 0, draw };
    filterCommon(list, count);
    let keys = null;
    list.keyOf = (i) => (keys || (keys = list.order.map(() => null)))[i] || (keys[i] = fold(keyOf(i)));
    list.warm = () => { for (let i = 0; i < count; ++i) list.keyOf(i); };
    const pager = element("p", undefined, "pages");
    const previous = element("button", "\u2039 Pr\u00e9c\u00e9dents"), next = element("button", "Suivants \u203a");
    previous.type = next.type = "button";
    const where = element("output");
    pager.append(previous, where, next);
    table.after(pager);
    list.show = () => {
      const pages = Math.max(1, Math.ceil(list.shown.length / pageSize));
      list.page = Math.min(Math.max(list.page, 0), pages - 1);
      const start = list.page * pageSize;
      const items = list.shown.slice(start, start + pageSize);
      body.replaceChildren(...items.map((i) => list.draw(i)));
      pager.hidden = pages === 1;
      where.textContent = grouped(start + 1) + "\u2013" + grouped(start + items.length) + " sur " +
        grouped(list.shown.length);
      previous.disabled = list.page === 0;
      next.disabled = list.page === pages - 1;
    };
    list.apply = () => {
      const tests = list.tests();
      list.shown = tests.length === 0 ? list.order : list.order.filter((i) => tests.every((test) => test(i)));
      list.page = 0;
      list.show();
      list.count(list.shown.length);
    };
    // Brings an item's row on screen, clearing the filters that hide it.
    list.reveal = (i) => {
      let at = list.shown.indexOf(i);
      if (at < 0) {
        list.clear();
        at = list.shown.indexOf(i);
      }
      if (at < 0) return null;
      list.page = Math.floor(at / pageSize);
      list.show();
      return body.rows[at % pageSize];
    };
    const turn = (by) => { list.page += by; list.show(); table.scrollIntoView(); };
    previous.addEventListener("click", () => turn(-1));
    next.addEventListener("click", () => turn(1));
    table.hidden = false;
    filters.set(table, list);
    list.apply();
    return list;
  };

  // A computer's programs: the gaps between their indices, one character each
  // below 60, else in base 36 between dots.
  const gapDigits = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWX";
  const gapOf = new Int8Array(128).fill(-1);
  for (let d = 0; d < gapDigits.length; ++d) gapOf[gapDigits.charCodeAt(d)] = d;
  const eachProgram = (list, visit) => {
    for (let i = 0, index = -1; i < list.length;) {
      let gap = gapOf[list.charCodeAt(i)];
      if (gap < 0) {
        const end = list.indexOf(".", i + 1);
        gap = parseInt(list.slice(i + 1, end), 36);
        i = end + 1;
      } else {
        ++i;
      }
      index += gap + 1;
      visit(index);
    }
  };
  const computerData = data.postes || [], programData = data.programmes || [];

  // Each program's computers, gathered from all the computers' lists the first time one is asked for.
  let holders = null, holderStart = null;
  const computersOf = (p) => {
    if (!holders) {
      holderStart = new Uint32Array(programData.length + 1);
      programData.forEach((program, q) => { holderStart[q + 1] = holderStart[q] + program[1]; });
      holders = new Uint32Array(holderStart[programData.length]);
      const next = holderStart.slice(0, programData.length);
      computerData.forEach((computer, c) => eachProgram(computer[4], (q) => { holders[next[q]++] = c; }));
    }
    return holders.subarray(holderStart[p], holderStart[p + 1]);
  };
  const computerName = (c) => computerData[c][0];
  const titleData = data.titres || [];
  // A title's version by its index: the page carries some of them only.
  const titleVersion = (t, v) => titleData[t][5].find((version) => version[0] === v);

  // What the other sections say of each computer, gathered once when a first computer opens.
  let about = null;
  const aboutComputers = () => {
    if (about) return about;
    about = { behind: new Map(), deviations: new Map(), changes: new Map() };
    const add = (map, key, value) => (map.get(key) || map.set(key, []).get(key)).push(value);
    const behind = data.retards || [];
    for (let k = 0; k < behind.length; k += 3) add(about.behind, behind[k], [behind[k + 1], behind[k + 2]]);
    const deviations = data.ecarts || [];
    for (let k = 0; k < deviations.length; k += 4)
      add(about.deviations, deviations[k], [deviations[k + 1], deviations[k + 2], deviations[k + 3]]);
    // By the computer's name as Windows compares it: a file renamed by case keeps its earlier changes.
    for (const changes of data.changements || [])
      for (const change of changes) add(about.changes, change[1].toLowerCase(), change);
    return about;
  };
  // A deviation in words: "7-Zip 19.00 (x64) est interdit (r\u00e8gle \u00ab 7-Zip 19.* \u00bb)".
  const deviationWords = (rule, kind, program) => kind === 1
    ? programData[program][0] + " est interdit (r\u00e8gle \u00ab " + data.regles[rule] + " \u00bb)"
    : "il manque un programme attendu (r\u00e8gle \u00ab " + data.regles[rule] + " \u00bb)";
  let programIndex = null;
  const programNamed = (name) => {
    if (!programIndex) programIndex = new Map(programData.map((program, p) => [program[0], p]));
    return programIndex.get(name);
  };
  // An absent computer's programs come from the memory: out of the counts, named by their text.
  const versionOf = (name) => { const found = /\s(v?\d+(?:\.\d+)+\S*)(?:\s+\(.*\))?$/.exec(name); return found ? found[1] : ""; };

  const computerView = (c) => {
    const box = element("div", undefined, "programmes-du-poste");
    const remembered = computerData[c][7];
    const rows = [];
    if (remembered) remembered.forEach((name) => rows.push(name));
    else eachProgram(computerData[c][4], (p) => rows.push(p));
    if (remembered) {
      box.append(element("p", "Programmes de son dernier inventaire, le " + computerData[c][1] +
        " (hors des totaux : son fichier n\u2019est plus dans le dossier) :", "none"));
    }
    if (rows.length === 0) {
      box.append(element("p", "Aucun programme lu.", "none"));
    } else {
      const table = element("table");
      const head = table.createTHead().insertRow();
      head.append(element("th", "Programme"), element("th", "Version"));
      const body = table.createTBody();
      for (const row of rows) {
        const line = body.insertRow();
        const p = typeof row === "number" ? row : programNamed(row);
        const name = typeof row === "number" ? programData[row][0] : row;
        const cell = line.insertCell();
        if (p === undefined) cell.append(breakable(name));
        else cell.append(link("", "p" + (p + 1))), cell.lastChild.append(breakable(name));
        line.insertCell().textContent = typeof row === "number" ? programData[row][2] || "" : versionOf(row);
      }
      box.append(table);
    }
    const { behind, deviations, changes } = aboutComputers();
    if (behind.has(c)) {
      const note = element("p", "En retard sur ", "en-retard");
      behind.get(c).forEach(([t, v], k) => {
        const [name, , , , newest] = titleData[t];
        note.append(k > 0 ? ", " : "", link(name, "t" + (t + 1)), " ",
          element("small", titleVersion(t, v)[1] + " < " + titleVersion(t, newest)[1]));
      });
      box.append(note);
    }
    const shown = (deviations.get(c) || []).filter(([, kind]) => kind !== 2);  // its state says it already
    if (shown.length > 0) {
      const note = element("p", "\u00c9carts : ", "ecarts-poste");
      shown.forEach(([rule, kind, program], k) => note.append(k > 0 ? " ; " : "", deviationWords(rule, kind, program)));
      box.append(note);
    }
    const own = changes.get(computerData[c][0].toLowerCase());
    if (own) {
      const note = element("p", "Changements : ", "changements-poste");
      own.forEach(([date, , kind, program, before, after], k) => {
        note.append((k > 0 ? " \u00b7 " : "") + date.slice(0, 10) + " " + data.genres[kind][0]);
        if (program) note.append(" ", element("small", program + (before || after ? " " + versions(before, after) : "")));
      });
      box.append(note);
    }
    return box;
  };

  // The computers: drawn a page at a time, by state and by date, sorted by any column.
  const computers = byId("liste-postes");
  let computerList = null;
  if (computers) {
    const opened = new Set();
    const states = data.etats;
    // The opened view has a cell of its own, on a line of its own.
    const viewCell = (c) => {
      const cell = element("td", undefined, "vue-poste");
      cell.colSpan = 5;
      cell.append(computerView(c));
      return cell;
    };
    const draw = (c) => {
      const [name, date, lines, state, , days, reason] = computerData[c];
      const row = element("tr");
      row.id = "c" + (c + 1);
      const [label, stateClass] = states[state];
      if (stateClass) row.className = stateClass;
      const title = link("", row.id, "poste");
      title.append(breakable(name));
      row.insertCell().append(title);
      row.insertCell().textContent = date;
      row.insertCell().textContent = grouped(days);
      row.insertCell().textContent = lines < 0 ? "\u2014" : grouped(lines);
      const last = row.insertCell();
      last.append(stateClass ? element("b", label) : label);
      if (reason !== undefined) last.append(" " + reason);
      if (opened.has(c)) {
        title.setAttribute("aria-expanded", "true");
        row.append(viewCell(c));
      }
      return row;
    };
    const list = computerList = drawnList(computers, computerData.length, draw, computerName);
    list.toggle = (row, open) => {
      const c = Number(row.id.slice(1)) - 1;
      const title = row.querySelector(".poste");
      const cell = row.querySelector(".vue-poste");
      if (open) opened.add(c); else opened.delete(c);
      title.setAttribute("aria-expanded", String(open));
      if (cell) cell.hidden = !open;
      else if (open) row.append(viewCell(c));
    };
    computers.addEventListener("click", (event) => {
      const name = event.target.closest("a.poste");
      if (!name) return;
      event.preventDefault();
      const row = name.closest("tr");
      list.toggle(row, name.getAttribute("aria-expanded") !== "true");
    });

    const state = byId("etat-postes"), from = byId("date-postes-du"), to = byId("date-postes");
    const byState = () => list.set("state", state.value === "" ? null
      : (c) => (states[computerData[c][3]][1] || "a-jour") === state.value);
    state.addEventListener("change", byState);
    filterByDates(list, from, to, (c) => computerData[c][1]);
    list.clears.push(() => {
      state.value = ""; from.value = ""; to.value = ""; list.conditions.delete("state"); list.conditions.delete("date");
    });
    state.closest(".tools").hidden = false;
    list.showState = (value) => { list.clear(); state.value = value; byState(); };

    // The data comes in name order: sorting by name is that order or its reverse.
    const keys = {
      nom: (c) => c,
      date: (c) => computerData[c][1],
      jours: (c) => computerData[c][5],
      nombre: (c) => computerData[c][2],
      etat: (c) => computerData[c][3],
    };
    const heads = Array.from(computers.tHead.rows[0].cells);
    for (const head of heads) {
      const button = element("button");
      button.type = "button";
      button.append(...head.childNodes);
      head.append(button);
      button.addEventListener("click", () => {
        const key = keys[head.dataset.tri];
        const ascending = head.getAttribute("aria-sort") !== "ascending";
        heads.forEach((other) => other.removeAttribute("aria-sort"));
        head.setAttribute("aria-sort", ascending ? "ascending" : "descending");
        const order = computerData.map((_, c) => ({ c, key: key(c) }));
        order.sort((a, b) => {
          const by = a.key < b.key ? -1 : a.key > b.key ? 1 : 0;
          return (ascending ? by : -by) || a.c - b.c;
        });
        list.order = order.map((entry) => entry.c);
        list.apply();
      });
    }
  }

  // The programs, drawn a page at a time; a program opens onto its computers.
  const programs = byId("liste-programmes");
  let programList = null;
  if (programs) {
    const opened = new Set();
    const fill = (details, p) => {
      if (details.querySelector("p")) return;
      details.append(element("p", Array.from(computersOf(p), computerName).join(", ")));
    };
    const draw = (p) => {
      const [name, count] = programData[p];
      const row = element("tr");
      row.id = "p" + (p + 1);
      const details = element("details");
      const summary = element("summary");
      if (name === "") summary.append(element("i", "(nom vide)"));
      else summary.textContent = name;
      details.append(summary);
      details.addEventListener("toggle", () => {
        if (details.open) { opened.add(p); fill(details, p); } else opened.delete(p);
      });
      if (opened.has(p)) { details.open = true; fill(details, p); }
      row.insertCell().append(details);
      row.insertCell().textContent = grouped(count);
      return row;
    };
    programList = drawnList(programs, programData.length, draw, (p) => programData[p][0]);
    programList.open = (row) => {
      const details = row.querySelector("details");
      details.open = true;
      fill(details, Number(row.id.slice(1)) - 1);
    };
  }

  // The changes: each list drawn a page at a time from the newest the page holds.
  ["changements-recents", "changements-anterieurs"].forEach((id, which) => {
    const table = byId(id);
    if (!table) return;
    const changes = data.changements[which];
    const draw = (k) => {
      const [date, computer, kind, program, before, after, mark] = changes[k];
      const row = element("tr", undefined, data.genres[kind][1]);
      row.insertCell().textContent = date;
      row.insertCell().append(breakable(computer));
      row.insertCell().append(element("b", data.genres[kind][0]));
      const name = row.insertCell();
      name.append(breakable(program));
      // The deviation the change made or cleared, in the rule's words.
      if (mark) name.append(element("span", mark, "marque-ecart"));
      row.insertCell().textContent = versions(before, after);
      return row;
    };
    const list = drawnList(table, changes.length, draw, (k) => {
      const [date, computer, kind, program, before, after, mark] = changes[k];
      return [date, computer, data.genres[kind][0], program, versions(before, after), mark || ""].join(" ");
    });
    const program = byId(id + "-programme"), from = byId(id + "-du"), to = byId(id + "-au");
    const byProgram = () => {
      const words = fold(program.value).split(/\s+/).filter(Boolean);
      list.set("program", words.length === 0 ? null : (k) => {
        const name = fold(changes[k][3]);
        return words.every((word) => name.includes(word));
      });
    };
    program.addEventListener("input", byProgram);
    filterByDates(list, from, to, (k) => changes[k][0]);
    list.clears.push(() => {
      program.value = from.value = to.value = "";
      list.conditions.delete("program");
      list.conditions.delete("date");
    });
    program.closest(".tools").hidden = false;
  });

  // A rule's computers, drawn when it is opened.
  for (const row of document.querySelectorAll("#liste-regles tr[data-regle]")) {
    const rule = Number(row.dataset.regle);
    const details = row.querySelector("details");
    details.addEventListener("toggle", () => {
      if (!details.open || details.dataset.drawn) return;
      details.dataset.drawn = "1";
      const deviations = data.ecarts;
      [["Manquant sur", "ecart-oui"], ["Pr\u00e9sent sur", "ecart-oui"], ["Non v\u00e9rifiable sur", "ecart-non-verifiable"]]
        .forEach(([label, className], kind) => {
          const note = element("p", label + " : ", className);
          let any = false;
          for (let k = 0; k < deviations.length; k += 4) {
            if (deviations[k + 1] !== rule || deviations[k + 2] !== kind) continue;
            const c = deviations[k];
            note.append(any ? ", " : "", link(computerName(c), "c" + (c + 1)));
            if (deviations[k + 3] >= 0) note.append(" ", element("small", programData[deviations[k + 3]][0]));
            any = true;
          }
          if (any) details.append(note);
        });
    });
  }

  // The titles, drawn a page at a time; a title opens onto its versions and its computers behind.
  const titles = byId("liste-titres");
  let titleList = null;
  if (titles) {
    let behindByTitle = null;
    const behindOn = (t) => {
      if (!behindByTitle) {
        behindByTitle = new Map();
        const behind = data.retards || [];
        for (let k = 0; k < behind.length; k += 3) {
          const t = behind[k + 1];
          (behindByTitle.get(t) || behindByTitle.set(t, []).get(t)).push([behind[k], behind[k + 2]]);
        }
      }
      return behindByTitle.get(t) || [];
    };
    const versionText = (text) => text === "" ? element("i", "sans version") : document.createTextNode(text);
    const fill = (details, t) => {
      if (details.querySelector("p")) return;
      const [, , , , newest, versions, all] = titleData[t];
      const list = element("p", undefined, "versions");
      versions.forEach(([, text, count, ...programs], k) => {
        if (k > 0) list.append(", ");
        list.append(programs.length > 0 ? link("", "p" + (programs[0] + 1)) : element("span"));
        list.lastChild.append(versionText(text));
        programs.slice(1).forEach((p, spelling) => list.append(" ", link("(" + (spelling + 2) + ")", "p" + (p + 1))));
        list.append(" ", element("small", grouped(count) + "\u00a0" + (count === 1 ? "poste" : "postes")));
      });
      if (versions.length < all) {
        const file = element("a", "inventaire.csv");
        file.href = "inventaire.csv";
        list.append(" \u2026 et " + grouped(all - versions.length) + " autres, dans ", file);
      }
      details.append(list);
      const behind = behindOn(t);
      if (behind.length === 0) return;
      const note = element("p", "En retard sur " + titleVersion(t, newest)[1] + " : ", "en-retard");
      behind.forEach(([c, v], k) => {
        note.append(k > 0 ? ", " : "", link(computerName(c), "c" + (c + 1)), " ", element("small", titleVersion(t, v)[1]));
      });
      // Every title's computers behind, as a file to sort, filter or send.
      const file = element("a", "retards.csv", "fichier");
      file.href = "retards.csv";
      note.append(" ", file);
      details.append(note);
    };
    const opened = new Set(), openedByTheBox = new Set();
    const behindBox = byId("seulement-en-retard");
    const draw = (t) => {
      const [name, count, versionCount, behindCount] = titleData[t];
      const row = element("tr", undefined, behindCount > 0 ? "retard" : undefined);
      row.id = "t" + (t + 1);
      const details = element("details");
      const summary = element("summary");
      if (name === "") summary.append(element("i", "(nom vide)"));
      else summary.textContent = name;
      details.append(summary);
      details.addEventListener("toggle", () => {
        if (details.open) { opened.add(t); fill(details, t); } else opened.delete(t);
      });
      // Those behind show who is, as soon as the box is ticked.
      if (!opened.has(t) && behindBox.checked && behindCount > 0) openedByTheBox.add(t);
      if (opened.has(t) || openedByTheBox.has(t)) { details.open = true; fill(details, t); }
      row.insertCell().append(details);
      row.insertCell().textContent = grouped(count);
      row.insertCell().textContent = grouped(versionCount);
      row.insertCell().textContent = grouped(behindCount);
      return row;
    };
    titleList = drawnList(titles, titleData.length, draw, (t) => titleData[t][0]);
    titleList.open = (row) => {
      const details = row.querySelector("details");
      details.open = true;
      fill(details, Number(row.id.slice(1)) - 1);
    };
    const onlyBehind = () => {
      titles.classList.toggle("seulement-retard", behindBox.checked);
      if (!behindBox.checked) {
        openedByTheBox.forEach((t) => opened.delete(t));
        openedByTheBox.clear();
      }
      titleList.set("behind", behindBox.checked ? (t) => titleData[t][3] > 0 : null);
    };
    behindBox.addEventListener("change", onlyBehind);
    titleList.clears.push(() => {
      if (!behindBox.checked) return;
      behindBox.checked = false;
      titles.classList.remove("seulement-retard");
      openedByTheBox.forEach((t) => opened.delete(t));
      openedByTheBox.clear();
      titleList.conditions.delete("behind");
    });
    behindBox.closest(".tools").hidden = false;
  }

  for (const input of document.querySelectorAll("input[data-table]")) {
    const filter = filters.get(byId(input.dataset.table));
    if (!filter) continue;
    filter.counter = input.parentElement.querySelector("output");
    // The texts are folded when the box is first reached, before any keystroke waits for it.
    input.addEventListener("focus", () => filter.warm(), { once: true });
    const update = () => {
      const words = fold(input.value).split(/\s+/).filter(Boolean);
      filter.set("text", words.length === 0 ? null : (i) => {
        const key = filter.keyOf(i);
        return words.every((word) => key.includes(word));
      });
    };
    input.addEventListener("input", update);
    filter.clears.push(() => { input.value = ""; filter.conditions.delete("text"); });
    input.parentElement.hidden = false;
    if (input.value) update();
  }

  const openTarget = () => {
    const id = location.hash && decodeURIComponent(location.hash.slice(1));
    const state = /^postes-(ancien|vide|illisible|absent)$/.exec(id || "");
    if (state && computerList) {
      computerList.showState(state[1]);
      byId("postes").scrollIntoView();
      return;
    }
    const drawn = /^([cpt])([0-9]+)$/.exec(id || "");
    const list = drawn && { c: computerList, p: programList, t: titleList }[drawn[1]];
    if (list) {
      const row = list.reveal(Number(drawn[2]) - 1);
      if (!row) return;
      if (list === computerList) list.toggle(row, true);
      else list.open(row);
      row.scrollIntoView({ block: "center" });
      return;
    }
    const target = id && byId(id);
    if (!target || target.tagName !== "TR") return;
    const filter = filters.get(target.closest("table"));
    if (target.hidden && filter) filter.clear();
    const details = target.querySelector("details");
    if (details) details.open = true;
    target.scrollIntoView({ block: "center" });
  };
  window.addEventListener("hashchange", openTarget);
  // A link to where the address already points moves nothing: the row may have been paged away since.
  document.addEventListener("click", (event) => {
    const target = event.target.closest("a[href^='#']");
    if (!target || target.classList.contains("poste") || target.getAttribute("href") !== location.hash) return;
    event.preventDefault();
    openTarget();
  });
  openTarget();
})();
)js";

}  // namespace synthese
