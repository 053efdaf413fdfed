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
td { padding: 5px 8px; border-bottom: 1px solid var(--rule); vertical-align: top; overflow-wrap: anywhere; }
tbody tr:hover { background: #f8fafc; }
tr:target { background: var(--mark); }
#programmes td:last-child, #programmes th:last-child, #postes td:nth-child(3), #postes th:nth-child(3),
#ambigues td:nth-child(2), #ambigues th:nth-child(2) { text-align: right; font-variant-numeric: tabular-nums; white-space: nowrap; }
/* The two long tables lay each row out on its own (flex rows, lighter than grid or table ones),
   so that the browser can skip the rows off screen: ten thousand computers stay quick to show
   and to filter. */
#liste-programmes, #liste-postes, #liste-titres, #liste-programmes > *, #liste-postes > *, #liste-titres > * { display: block; }
#liste-programmes > * > tr, #liste-postes > * > tr, #liste-titres > * > tr { display: flex; }
#liste-programmes > * > tr > *, #liste-postes > * > tr > *, #liste-titres > * > tr > * { flex: 0 0 7rem; }
#liste-programmes > * > tr > :first-child, #liste-postes > * > tr > :first-child, #liste-titres > * > tr > :first-child { flex: 1 1 0; min-width: 0; }
#liste-postes > * > tr > :nth-child(2) { flex-basis: 11rem; }
#liste-postes > * > tr > :last-child { flex: 1.4 1 0; min-width: 0; }
#liste-programmes > tbody > tr, #liste-postes > tbody > tr, #liste-titres > tbody > tr { content-visibility: auto; contain-intrinsic-size: auto 31px; }
#liste-programmes > tbody > tr[hidden], #liste-postes > tbody > tr[hidden], #liste-titres > tbody > tr[hidden] { display: none; }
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
#postes td:nth-child(2) { white-space: nowrap; font-variant-numeric: tabular-nums; }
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
#changements tr.installe { --state: #1a7f37; --state-ground: #e3f4e8; }
#changements tr.desinstalle, #changements tr.retire, #changements tr.retrograde { --state: var(--bad); --state-ground: var(--bad-ground); }
#changements tr.maj, #changements tr.nouveau { --state: var(--accent); --state-ground: var(--mark); }
footer { color: var(--muted); font-size: 13px; text-align: center; padding-bottom: 24px; }
)css";

// Filters a table as one types (accents and case ignored, every word must
// match) and by the other conditions beside it; sorts the computers' table;
// opens a row when the chart, a tile, a link or an address points at it; draws
// a computer's programs and a version's computers when they are opened, from
// what the page holds once. Written in ASCII: French letters as \u escapes;
// texts go in as text, never as markup.
const std::string_view ReportScript = R"js(
"use strict";
(() => {
  // Hidden one by one: a class on the root would restyle the whole page.
  for (const note of document.querySelectorAll(".sans-script")) note.hidden = true;
  const fold = (text) => text.normalize("NFD").replace(/[\u0300-\u036f]/g, "").toLowerCase();
  const number = new Intl.NumberFormat("fr-FR");
  const byId = (id) => document.getElementById(id);
  const element = (tag, text, className) => {
    const node = document.createElement(tag);
    if (text !== undefined) node.textContent = text;
    if (className) node.className = className;
    return node;
  };

  // Each filtered table: its rows and its conditions; a row shows when all hold.
  const filters = new Map();
  const filterOf = (table) => {
    if (filters.has(table)) return filters.get(table);
    const rows = Array.from(table.tBodies[0].rows);
    const filter = { rows, conditions: new Map(), clears: [], counter: null };
    filter.apply = () => {
      const tests = Array.from(filter.conditions.values()).filter(Boolean);
      let shown = 0;
      rows.forEach((row, i) => {
        const match = tests.every((test) => test(row, i));
        if (row.hidden === match) row.hidden = !match;
        if (match) ++shown;
      });
      if (filter.counter) {
        filter.counter.textContent = tests.length === 0 ? ""
          : shown === 0 ? "aucun r\u00e9sultat"
          : number.format(shown) + " sur " + number.format(rows.length);
      }
    };
    filter.set = (name, test) => { filter.conditions.set(name, test); filter.apply(); };
    filter.clear = () => { filter.clears.forEach((clear) => clear()); filter.apply(); };
    filters.set(table, filter);
    return filter;
  };

  for (const input of document.querySelectorAll("input[data-table]")) {
    const table = byId(input.dataset.table);
    const filter = filterOf(table);
    // A table marked data-filter="row" is searched on its whole row, others on their names.
    const keyOf = (row) => table.dataset.filter === "row" ? row.textContent
      : (row.querySelector("summary, .poste") || row.cells[0]).textContent;
    const keys = filter.rows.map((row) => fold(keyOf(row)));
    filter.counter = input.parentElement.querySelector("output");
    const update = () => {
      const words = fold(input.value).split(/\s+/).filter(Boolean);
      filter.set("text", words.length === 0 ? null : (row, i) => words.every((word) => keys[i].includes(word)));
    };
    input.addEventListener("input", update);
    filter.clears.push(() => { input.value = ""; filter.conditions.delete("text"); });
    input.parentElement.hidden = false;
    update();
  }

  // The computers: by state and by date, and sorted by any column.
  const computers = byId("liste-postes");
  if (computers) {
    const filter = filterOf(computers);
    const state = byId("etat-postes"), date = byId("date-postes");
    const byState = () => filter.set("state", state.value === "" ? null
      : (row) => (row.className || "a-jour") === state.value);
    const byDate = () => filter.set("date", date.value === "" ? null
      : (row) => row.cells[1].textContent.slice(0, 10) < date.value);
    state.addEventListener("change", byState);
    date.addEventListener("input", byDate);
    filter.clears.push(() => {
      state.value = ""; date.value = ""; filter.conditions.delete("state"); filter.conditions.delete("date");
    });
    state.closest(".tools").hidden = false;
    filter.showState = (value) => { filter.clear(); state.value = value; byState(); };

    const collator = new Intl.Collator("fr", { sensitivity: "base", numeric: true });
    const states = ["", "ancien", "vide", "illisible", "absent"];
    const keys = {
      nom: (row) => row.querySelector(".poste").textContent,
      date: (row) => row.cells[1].textContent,
      nombre: (row) => Number(row.cells[2].textContent.replace(/\D/g, "") || -1),
      etat: (row) => states.indexOf(row.className),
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
        const order = filter.rows.map((row, i) => ({ row, i, key: key(row) }));
        order.sort((a, b) => {
          const by = typeof a.key === "string" ? collator.compare(a.key, b.key) : a.key - b.key;
          return (ascending ? by : -by) || a.i - b.i;
        });
        computers.tBodies[0].append(...order.map((entry) => entry.row));
      });
    }

    // A computer's programs: the gaps between their indices, one character each
    // below 60, else in base 36 between dots.
    const gapDigits = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWX";
    const programsOf = (list) => {
      const programs = [];
      for (let i = 0, index = -1; i < list.length;) {
        let gap;
        if (list[i] === ".") {
          const end = list.indexOf(".", i + 1);
          gap = parseInt(list.slice(i + 1, end), 36);
          i = end + 1;
        } else {
          gap = gapDigits.indexOf(list[i++]);
        }
        index += gap + 1;
        programs.push(index);
      }
      return programs;
    };

    // A computer's name opens its view, drawn from the programs' table, or closes it.
    const showComputer = (row, open) => {
      let box = row.querySelector(".programmes-du-poste");
      if (box) {
        box.hidden = !open;
        return;
      }
      if (!open) return;
      const list = programsOf(row.dataset.p || "");
      box = element("div", undefined, "programmes-du-poste");
      if (list.length === 0) {
        box.append(element("p", "Aucun programme lu.", "none"));
      } else {
        const table = element("table");
        const head = table.createTHead().insertRow();
        head.append(element("th", "Programme"), element("th", "Version"));
        const body = table.createTBody();
        for (const index of list) {
          const source = byId("p" + (index + 1));
          if (!source) continue;
          const line = body.insertRow();
          const link = element("a", source.querySelector("summary").textContent);
          link.href = "#p" + (index + 1);
          line.insertCell().append(link);
          line.insertCell().textContent = source.dataset.v || "";
        }
        box.append(table);
      }
      row.querySelector(".poste").after(box);
    };
    computers.addEventListener("click", (event) => {
      const name = event.target.closest("a.poste");
      if (!name) return;
      event.preventDefault();
      const row = name.closest("tr");
      const box = row.querySelector(".programmes-du-poste");
      showComputer(row, !box || box.hidden);
      name.setAttribute("aria-expanded", String(!row.querySelector(".programmes-du-poste").hidden));
    });
    filter.showComputer = (row) => showComputer(row, true);
  }

  const titles = byId("liste-titres");
  if (titles) {
    const behind = byId("seulement-en-retard");
    const filter = filterOf(titles);
    const opened = [];
    const onlyBehind = () => {
      titles.classList.toggle("seulement-retard", behind.checked);
      if (behind.checked) {
        for (const row of filter.rows) {
          const details = row.querySelector("details");
          if (row.classList.contains("retard") && !details.open) { details.open = true; opened.push(details); }
        }
      } else {
        opened.splice(0).forEach((details) => { details.open = false; });
      }
      filter.set("behind", behind.checked ? (row) => row.classList.contains("retard") : null);
    };
    behind.addEventListener("change", onlyBehind);
    filter.clears.push(() => {
      if (behind.checked) { behind.checked = false; onlyBehind(); }
    });
    behind.closest(".tools").hidden = false;
  }

  const openTarget = () => {
    const id = location.hash && decodeURIComponent(location.hash.slice(1));
    const state = /^postes-(ancien|vide|illisible)$/.exec(id || "");
    if (state && computers) {
      filterOf(computers).showState(state[1]);
      byId("postes").scrollIntoView();
      return;
    }
    const target = id && byId(id);
    if (!target || target.tagName !== "TR") return;
    const filter = filters.get(target.closest("table"));
    if (target.hidden && filter) filter.clear();
    const details = target.querySelector("details");
    if (details) details.open = true;
    if (filter && filter.showComputer && target.closest("table") === computers) filter.showComputer(target);
    target.scrollIntoView({ block: "center" });
  };
  window.addEventListener("hashchange", openTarget);
  openTarget();
})();
)js";

}  // namespace synthese
