// The report page in a real browser. Usage: node report.test.mjs PATH/TO/report_pages
// The page is report_pages' fixture: its names and counts are the ones checked here.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { pathToFileURL } from "node:url";
import { launchChromium } from "./chromium.mjs";

const generator = process.argv[2];
const folder = mkdtempSync(join(tmpdir(), "synthese-page-"));
const pageFile = join(folder, "synthese.html");
const pageUrl = pathToFileURL(pageFile).href;

const programs = [
  "\u00c9diteur de texte 3.2 \u20ac \u0153",
  "<script>window.injected = 'script'</script>Lecteur",
  "\"><svg onload=alert(1)> Visionneuse & Co",
  "<img src=x onerror=\"window.injected = 'img'\">Archiveur",
  "Pilote d'impression ; mod\u00e8le 2",
  "Tableur" + "_\u03a9\u03bc\u03ad\u03b3\u03b1_\u041c\u043e\u0441\u043a\u0432\u0430_\u0141\u00f3d\u017a".repeat(6),
];
const computers = ["ACCUEIL", "COMPTA-01", "Direction & Co's", "STAGIAIRE", "VIDE-01"];

let chromium;
before(async () => {
  execFileSync(generator, ["fixture", pageFile]);
  chromium = await launchChromium();
});
after(async () => {
  await chromium?.close();
  rmSync(folder, { recursive: true, force: true });
});

// A fresh tab on the page, recording every request and every dialog it makes.
async function open({ script = true } = {}) {
  const page = await chromium.browser.newPage();
  const seen = { requests: [], dialogs: [], errors: [] };
  page.on("request", (request) => seen.requests.push(request.url()));
  page.on("dialog", async (dialog) => { seen.dialogs.push(dialog.message()); await dialog.dismiss(); });
  page.on("pageerror", (error) => seen.errors.push(error.message));
  page.on("console", (message) => { if (message.type() === "error") seen.errors.push(message.text()); });
  await page.setJavaScriptEnabled(script);
  await page.goto(pageUrl, { waitUntil: "load" });
  return { page, seen };
}

const texts = (page, selector) => page.$$eval(selector, (nodes) => nodes.map((node) => node.textContent));
const visibleProgramNames = (page) =>
  page.$$eval("#liste-programmes tbody tr", (rows) =>
    rows.filter((row) => row.offsetParent !== null).map((row) => row.querySelector("summary").textContent));

test("the totals and the chart show", async () => {
  const { page, seen } = await open();
  const totals = await page.$$eval(".totals div", (divs) =>
    Object.fromEntries(divs.map((div) => [div.querySelector("dt").textContent, div.querySelector("dd").textContent])));
  assert.deepEqual(totals, {
    postes: "5", "programmes distincts": "6", lignes: "9", ancien: "1", vide: "1", illisible: "1",
    "lignes ambigu\u00ebs": "2",
  });
  const bars = await page.$$eval("#graphique rect", (rects) =>
    rects.map((rect) => { const box = rect.getBoundingClientRect(); return { width: box.width, height: box.height }; }));
  assert.equal(bars.length, programs.length);
  assert.ok(bars.every((bar) => bar.width > 0 && bar.height > 0), JSON.stringify(bars));
  assert.ok(bars[0].width > bars[1].width && bars[1].width > bars[2].width);
  assert.deepEqual(await texts(page, "#graphique title"), [
    `${programs[0]} : 3 postes`, `${programs[1]} : 2 postes`, `${programs[2]} : 1 poste`,
    `${programs[3]} : 1 poste`, `${programs[4]} : 1 poste`, `${programs[5]} : 1 poste`,
  ]);
  assert.match(await page.$eval("#date-du-rapport", (node) => node.textContent), /^\d{4}-\d\d-\d\d \d\d:\d\d$/);
  assert.deepEqual(seen.requests, [pageUrl], "the page loads nothing besides itself");
  assert.deepEqual(seen.errors, []);
  await page.close();
});

test("typing in the search box filters the programs as one types", async () => {
  const { page } = await open();
  const box = "input[data-table=liste-programmes]";
  assert.deepEqual(await visibleProgramNames(page), programs);
  await page.type(box, "le");
  assert.deepEqual(await visibleProgramNames(page), [programs[1], programs[2], programs[4], programs[5]]);
  await page.type(box, "c");
  assert.deepEqual(await visibleProgramNames(page), [programs[1]]);
  await page.click(box, { clickCount: 3 });
  await page.type(box, "EDIT");  // accents and case do not matter
  assert.deepEqual(await visibleProgramNames(page), [programs[0]]);
  assert.equal(await page.$eval(`${box} + output`, (node) => node.textContent), "1 sur 6");
  await page.click(box, { clickCount: 3 });
  await page.type(box, "co  VISION");  // every word must match, in any order
  assert.deepEqual(await visibleProgramNames(page), [programs[2]]);
  await page.type(box, "x");
  assert.deepEqual(await visibleProgramNames(page), []);
  assert.equal(await page.$eval(`${box} + output`, (node) => node.textContent), "aucun r\u00e9sultat");
  await page.click(box, { clickCount: 3 });
  await page.keyboard.press("Backspace");
  assert.deepEqual(await visibleProgramNames(page), programs);

  await page.type("input[data-table=liste-postes]", "co");
  assert.deepEqual(
    await page.$$eval("#liste-postes tbody tr", (rows) =>
      rows.filter((row) => !row.hidden).map((row) => row.cells[0].textContent)),
    ["COMPTA-01", "Direction & Co's"]);
  await page.close();
});

test("a bar of the chart opens its program's list of computers", async () => {
  const { page } = await open();
  await page.type("input[data-table=liste-programmes]", "tableur");
  await page.click("#graphique a:nth-of-type(2)");
  await page.waitForFunction(() => document.querySelector("#p2 details").open);
  assert.equal(await page.$eval("#p2", (row) => row.hidden), false, "the filter was cleared to show it");
  assert.equal(await page.$eval("#p2 details p", (node) => node.textContent), "ACCUEIL, Direction & Co's");
  await page.close();
});

test("names holding markup show as text and run nothing", async () => {
  const { page, seen } = await open();
  await page.$$eval("#liste-programmes details", (all) => all.forEach((details) => { details.open = true; }));
  await new Promise((resolve) => setTimeout(resolve, 300));  // time for any injected handler to fire
  assert.equal(await page.evaluate(() => window.injected), undefined);
  assert.deepEqual(seen.dialogs, []);
  assert.deepEqual(await texts(page, "#liste-programmes summary"), programs);
  assert.deepEqual(await texts(page, "#liste-postes tbody td:first-child"), computers);
  assert.equal(await page.evaluate(() => document.scripts.length), 1, "only the page's own script");
  assert.equal(await page.$$eval("main img, main i, main svg svg, main b b", (nodes) => nodes.length), 0);
  assert.deepEqual(await texts(page, "#ambigues code"), [
    "Pilote d'impression ; mod\u00e8le 2;\"C:\\Pilotes\\desinstaller.exe\" /S",
    "<b>gras</b>;<i>;x",
  ]);
  assert.deepEqual(await texts(page, "#ambigues mark"), [";", ";"]);
  assert.equal(await page.$eval("#ambigues tbody tr:nth-child(2) code", (code) => code.firstChild.textContent),
    "<b>gras</b>", "the split shown is the one chosen");
  await page.close();
});

test("old and unreadable computers are marked, with the reason", async () => {
  const { page } = await open();
  const rows = await page.$$eval("#liste-postes tbody tr", (all) =>
    all.map((row) => [row.className, ...Array.from(row.cells, (cell) => cell.textContent)].join("|")));
  assert.deepEqual(rows.map((row) => row.replace(/\|\d{4}-\d\d-\d\d \d\d:\d\d\|/, "|date|")), [
    "|ACCUEIL|date|4|\u00e0 jour",
    "ancien|COMPTA-01|date|2|ancien",
    "|Direction & Co's|date|3|\u00e0 jour",
    "illisible|STAGIAIRE|date|\u2014|illisible premi\u00e8re ligne diff\u00e9rente de \u00ab ; \u00bb",
    "vide|VIDE-01|date|0|vide",
  ]);
  await page.close();
});

test("a long name without blanks stays inside its cell and the chart", async () => {
  const { page } = await open();
  await page.$$eval("#liste-programmes details", (all) => all.forEach((details) => { details.open = true; }));
  const overflowing = await page.$$eval("main td", (cells) =>
    cells.filter((cell) => cell.scrollWidth > cell.clientWidth + 1).map((cell) => cell.textContent));
  assert.deepEqual(overflowing, []);
  const labels = await page.$$eval("#graphique .label", (nodes) => nodes.map((node) => {
    const box = node.getBBox();
    return { text: node.textContent, left: box.x };
  }));
  const long = labels.find((label) => label.text.startsWith("Tableur_"));
  assert.ok(long.text.endsWith("\u2026"), long.text);
  assert.ok(labels.every((label) => label.left >= 0), JSON.stringify(labels));
  await page.close();
});

test("without script every row is there and the lists still open", async () => {
  const { page, seen } = await open({ script: false });
  assert.equal(await page.$$eval("#liste-programmes tbody tr", (rows) => rows.length), programs.length);
  assert.equal(await page.$$eval("#liste-postes tbody tr", (rows) => rows.length), computers.length);
  assert.equal(await page.$$eval("#ambigues tbody tr", (rows) => rows.length), 2);
  assert.equal(await page.$$eval("#graphique rect", (rects) => rects.length), programs.length);
  assert.equal(await page.$$eval(".tools", (tools) => tools.filter((p) => p.offsetParent !== null).length), 0,
    "no search box that could not work");
  await page.click("#p1 summary");
  assert.equal(await page.$eval("#p1 details", (details) => details.open), true);
  assert.equal(await page.$eval("#p1 details p", (node) => node.offsetHeight > 0), true);
  assert.deepEqual(seen.dialogs, []);
  await page.close();
});
