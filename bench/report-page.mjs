// How the report page holds up at scale: for each page given, its size, how
// long Chromium takes to load and show it, and how long a keystroke in each
// search box takes until the filtered table is on screen (the box reached
// first, as a person clicks in it before typing). Figures are ratios to the
// first page, measured in the same run, the pages in turn; median of five tries each.
// Usage: node bench/report-page.mjs REFERENCE.html OTHER.html...
import { statSync } from "node:fs";
import { pathToFileURL } from "node:url";
import { launchChromium } from "../tests/browser/chromium.mjs";

const tries = 5;
const chromium = await launchChromium();

// Until two animation frames have passed: style, layout and paint are done.
const painted = () => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));

async function load(url) {
  const page = await chromium.browser.newPage();
  await page.setViewport({ width: 1280, height: 900 });
  const start = performance.now();
  await page.goto(url, { waitUntil: "load", timeout: 600000 });  // an earlier page may take minutes
  await page.evaluate(painted);
  return { page, ms: performance.now() - start };
}

// One keystroke's worth of filtering, then the filter cleared again (every row back),
// each until the table is on screen; nothing when the page has no such box.
async function filter(page, table, query) {
  return page.evaluate(async (table, query) => {
    const input = document.querySelector(`input[data-table=${table}]`);
    if (!input) return { narrow: NaN, clear: NaN };
    input.scrollIntoView();
    input.focus();
    await new Promise((resolve) => setTimeout(resolve, 50));
    const type = async (value) => {
      const start = performance.now();
      input.value = value;
      input.dispatchEvent(new Event("input"));
      await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
      return performance.now() - start;
    };
    return { narrow: await type(query), clear: await type("") };
  }, table, query);
}

const median = (values) => values.sort((a, b) => a - b)[Math.floor(values.length / 2)];
const keys = ["load", "programsNarrow", "programsClear", "computersNarrow", "computersClear", "changesNarrow",
              "changesClear"];

// One try of a page: every figure once.
async function once(file) {
  const { page, ms } = await load(pathToFileURL(file).href);
  const programs = await filter(page, "liste-programmes", "outil 1");
  const computers = await filter(page, "liste-postes", "pc-0001");
  const changes = await filter(page, "changements-recents", "pc-0001");
  await page.close();
  return { load: ms, programsNarrow: programs.narrow, programsClear: programs.clear, computersNarrow: computers.narrow,
           computersClear: computers.clear, changesNarrow: changes.narrow, changesClear: changes.clear };
}

// The pages in turn, try after try, so that a change in the machine's load falls on all of them.
async function measureAll(files) {
  const samples = files.map(() => Object.fromEntries(keys.map((key) => [key, []])));
  for (let i = 0; i < tries; ++i)
    for (const [k, file] of files.entries()) {
      const figures = await once(file);
      // A page without such a box gave null (NaN does not cross from the page).
      for (const key of keys) samples[k][key].push(figures[key] ?? NaN);
    }
  return files.map((file, k) => ({ file, bytes: statSync(file).size,
    ...Object.fromEntries(keys.map((key) => [key, median(samples[k][key])])) }));
}

try {
  const results = await measureAll(process.argv.slice(2));
  const [reference] = results;
  const row = (label, key, unit, format) =>
    console.log(label.padEnd(34) + results.map((r) =>
      `${format(r[key])} ${unit}`.padStart(12) + (r === reference ? "" : ` (x${(r[key] / reference[key]).toFixed(2)})`.padEnd(10)))
      .join("  "));
  console.log("page".padEnd(34) + results.map((r) => r.file.split("/").pop().padStart(12).padEnd(22)).join(""));
  row("size", "bytes", "MB", (v) => (v / 1e6).toFixed(2));
  row("load until shown", "load", "ms", (v) => v.toFixed(0));
  row("filter the programs, a keystroke", "programsNarrow", "ms", (v) => v.toFixed(1));
  row("clear the programs' filter", "programsClear", "ms", (v) => v.toFixed(1));
  row("filter the computers, a keystroke", "computersNarrow", "ms", (v) => v.toFixed(1));
  row("clear the computers' filter", "computersClear", "ms", (v) => v.toFixed(1));
  if (results.some((r) => !Number.isNaN(r.changesNarrow))) {
    row("filter the changes, a keystroke", "changesNarrow", "ms", (v) => v.toFixed(1));
    row("clear the changes' filter", "changesClear", "ms", (v) => v.toFixed(1));
  }
} finally {
  await chromium.close();
}
