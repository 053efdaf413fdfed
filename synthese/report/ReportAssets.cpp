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
.totals div { flex: 1 1 auto; min-width: 110px; display: flex; flex-direction: column-reverse; justify-content: flex-end;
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
#liste-programmes, #liste-postes, #liste-programmes > *, #liste-postes > * { display: block; }
#liste-programmes tr, #liste-postes tr { display: flex; }
#liste-programmes tr > *, #liste-postes tr > * { flex: 0 0 7rem; }
#liste-programmes tr > :first-child, #liste-postes tr > :first-child { flex: 1 1 0; min-width: 0; }
#liste-postes tr > :nth-child(2) { flex-basis: 11rem; }
#liste-postes tr > :last-child { flex: 1.4 1 0; min-width: 0; }
#liste-programmes tbody tr, #liste-postes tbody tr { content-visibility: auto; contain-intrinsic-size: auto 31px; }
#liste-programmes tr[hidden], #liste-postes tr[hidden] { display: none; }
#postes td:nth-child(2) { white-space: nowrap; font-variant-numeric: tabular-nums; }
summary { cursor: pointer; }
summary:hover { color: var(--accent); }
details p { margin: 4px 0 6px 18px; color: var(--muted); font-size: 13px; }
tr.ancien td:first-child, tr.illisible td:first-child, tr.vide td:first-child { box-shadow: inset 3px 0 var(--state); }
tr.ancien { --state: var(--old); --state-ground: var(--old-ground); }
tr.illisible { --state: var(--bad); --state-ground: var(--bad-ground); }
tr.vide { --state: var(--none); --state-ground: var(--none-ground); }
tr td > b { display: inline-block; padding: 0 8px; border-radius: 10px; font-size: 13px; font-weight: 600; color: var(--state); background: var(--state-ground); }
code { font: 13px/1.4 ui-monospace, "DejaVu Sans Mono", Consolas, monospace; word-break: break-all; }
mark { background: #ffd84d; color: inherit; padding: 0 2px; border-radius: 2px; font-weight: 700; }
.none { color: var(--muted); font-style: italic; margin: 0; }
footer { color: var(--muted); font-size: 13px; text-align: center; padding-bottom: 24px; }
)css";

// Filters a table as one types (accents and case ignored, every word must
// match), and opens a program's list when the chart or an address points at it.
// Written in ASCII: French letters as \u escapes.
const std::string_view ReportScript = R"js(
"use strict";
(() => {
  const fold = (text) => text.normalize("NFD").replace(/[\u0300-\u036f]/g, "").toLowerCase();
  const number = new Intl.NumberFormat("fr-FR");
  const filters = new Map();

  for (const input of document.querySelectorAll("input[data-table]")) {
    const table = document.getElementById(input.dataset.table);
    const rows = Array.from(table.tBodies[0].rows);
    const keys = rows.map((row) => fold((row.querySelector("summary") || row.cells[0]).textContent));
    const counter = input.parentElement.querySelector("output");
    const apply = () => {
      const words = fold(input.value).split(/\s+/).filter(Boolean);
      let shown = 0;
      rows.forEach((row, i) => {
        const match = words.every((word) => keys[i].includes(word));
        if (row.hidden === match) row.hidden = !match;
        if (match) ++shown;
      });
      counter.textContent = words.length === 0 ? ""
        : shown === 0 ? "aucun r\u00e9sultat"
        : number.format(shown) + " sur " + number.format(rows.length);
    };
    input.addEventListener("input", apply);
    filters.set(table, () => { input.value = ""; apply(); });
    input.parentElement.hidden = false;
    apply();
  }

  const openTarget = () => {
    const target = location.hash && document.getElementById(decodeURIComponent(location.hash.slice(1)));
    if (!target || target.tagName !== "TR") return;
    const clear = filters.get(target.closest("table"));
    if (target.hidden && clear) clear();
    const details = target.querySelector("details");
    if (details) details.open = true;
    target.scrollIntoView({ block: "center" });
  };
  window.addEventListener("hashchange", openTarget);
  openTarget();
})();
)js";

}  // namespace synthese
