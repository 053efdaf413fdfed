// The report page in a real browser, as the real synthese writes it from the
// committed fixture share and rules. Usage: node report.test.mjs PATH/TO/synthese FIXTURE_FOLDER
// The names and counts checked here are the fixture's, worked out by hand.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { cpSync, lutimesSync, mkdtempSync, readdirSync, rmSync, symlinkSync, utimesSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { pathToFileURL } from "node:url";
import { brokenWords, launchChromium, openPage, press, typeInto } from "./chromium.mjs";

const [synthese, fixture] = process.argv.slice(2);
const folder = mkdtempSync(join(tmpdir(), "synthese-page-"));
const share = join(folder, "share");
const report = join(folder, "rapport");
const pageUrl = pathToFileURL(join(report, "synthese.html")).href;

const img = "<img src=x onerror=\"window.injected = 'img'\">";
const script = "<script>window.injected = 'script'</script>";
const longName = "Tableur" + "_\u03a9\u03bc\u03ad\u03b3\u03b1_\u041c\u043e\u0441\u043a\u0432\u0430_\u0141\u00f3d\u017a".repeat(6);
const programs = [
  "Archiveur 22.01 (x64)", "Editeur de texte 3.2", `${img}Archiveur 1.0 (x64)`, `${script}Lecteur 2.1`, "=1+1",
  "Archiveur 23.01 (x64)", "Caf\u00e9 \"Pro\"", "Comptabilit\u00e9 2026", "Editeur de texte 3.10",
  "Runtime C++ 2015-2022 (x64) - 14.38.33135", longName, "Visionneuse PDF; edition 2026",
];
const computers = ["f", "PC-ACCUEIL", "PC-ATELIER", "pc-compta", "PC-DIRECTION", "PC-VIDE", "PC-Z", "vide", "x", "z"];
const unreadable = ["f", "PC-Z", "vide", "x", "z"];

let chromium;
before(async () => {
  cpSync(join(fixture, "share"), share, { recursive: true });
  symlinkSync("absent.csv", join(share, "z.csv"));  // a link: never followed
  execFileSync("mkfifo", [join(share, "f.csv")]);  // one that must never be opened
  const day = 86400;
  const now = Date.now() / 1000;
  for (const name of readdirSync(share))
    lutimesSync(join(share, name), now - day, now - day);
  utimesSync(join(share, "PC-DIRECTION.csv"), now - 60 * day, now - 60 * day);
  execFileSync(synthese, ["--jours", "30", "--attendus", join(fixture, "regles", "attendus.txt"),
                          "--interdits", join(fixture, "regles", "interdits.txt"), share, report],
               { stdio: ["ignore", "ignore", "ignore"] });
  chromium = await launchChromium();
});
after(async () => {
  await chromium?.close();
  rmSync(folder, { recursive: true, force: true });
});

const open = (options) => openPage(chromium, pageUrl, options);

// A computer's view, once the script has drawn it.
async function openComputer(page, id) {
  await press(page, `#${id} .poste`);
  await page.waitForSelector(`#${id} .programmes-du-poste`);
}

const texts = (page, selector) => page.$$eval(selector, (nodes) => nodes.map((node) => node.textContent));
const shownRows = (page, table) =>
  page.$$eval(`#${table} > tbody > tr`, (rows) =>
    rows.filter((row) => row.offsetParent !== null).map((row) => row.querySelector("summary, .poste").textContent));
const cells = (page, table) =>
  page.$$eval(`#${table} > tbody > tr`, (rows) => rows.map((row) =>
    Array.from(row.cells, (cell, i) => (i === 0 ? cell.querySelector("summary, .poste") : cell).textContent).join("|")));

test("the totals show, and their tiles lead to what they count", async () => {
  const { page, seen } = await open();
  const totals = await page.$$eval(".totals div", (divs) =>
    Object.fromEntries(divs.map((div) => [div.querySelector("dt").textContent, div.querySelector("dd").textContent])));
  assert.deepEqual(totals, {
    postes: "10", "programmes distincts": "12", titres: "10", lignes: "16", ancien: "1", vide: "1",
    illisibles: "5", absent: "0", "ligne ambigu\u00eb": "1", "\u00e9carts": "3",
    installation: "0", "d\u00e9sinstallation": "0", "mise \u00e0 jour": "0", "r\u00e9trogradation": "0",
  });
  await press(page, ".totals div:nth-child(7) a");  // illisibles
  await page.waitForFunction(() => location.hash === "#postes-illisible");
  assert.deepEqual(await shownRows(page, "liste-postes"), unreadable);
  assert.equal(await page.$eval("#etat-postes", (select) => select.value), "illisible");
  await press(page, ".totals div:nth-child(5) a");  // ancien
  await page.waitForFunction(() => location.hash === "#postes-ancien");
  assert.deepEqual(await shownRows(page, "liste-postes"), ["PC-DIRECTION"]);
  await press(page, ".totals div:nth-child(10) a");
  await page.waitForFunction(() => location.hash === "#conformite");
  assert.deepEqual(await texts(page, "#graphique title"),
    programs.map((name, i) => `${name} : ${i === 0 ? "3 postes" : i === 1 ? "2 postes" : "1 poste"}`));
  // The date box draws its calendar icon from a data: address of the browser's own.
  assert.deepEqual(seen.requests.filter((url) => !url.startsWith("data:")), [pageUrl],
    "the page loads nothing besides itself");
  assert.deepEqual(seen.errors, [], "no error, no refused script or style");
  await page.close();
});

const titleRows = [
  "Archiveur (x64)|4|2|3", "Editeur de texte|3|2|2", `${img}Archiveur (x64)|1|1|0`, `${script}Lecteur|1|1|0`,
  "=1+1|1|0|0", "Caf\u00e9 \"Pro\"|1|0|0", "Comptabilit\u00e9 2026|1|0|0", "Runtime C++ 2015-2022 (x64)|1|1|0",
  `${longName}|1|0|0`, "Visionneuse PDF; edition 2026|1|0|0",
];

test("titles count computers and versions, newest first, each leading to its computers", async () => {
  const { page } = await open();
  assert.deepEqual(await cells(page, "liste-titres"), titleRows);
  await press(page, "#t1 > td > details > summary");
  await press(page, "#t5 > td > details > summary");
  // An opened row is drawn on its toggle event, a task after the click.
  await page.waitForSelector("#t1 .versions");
  await page.waitForSelector("#t5 .versions");
  assert.equal(await page.$eval("#t1 .versions", (p) => p.textContent), "23.01 1\u00a0poste, 22.01 3\u00a0postes");
  assert.equal(await page.$eval("#t5 .versions", (p) => p.textContent), "sans version 1\u00a0poste");
  await press(page, "#t1 .versions a:nth-of-type(2)");
  await page.waitForFunction(() => location.hash === "#p1" && document.querySelector("#p1 details").open);
  assert.equal(await page.$eval("#p1 details p", (p) => p.textContent), "PC-ACCUEIL, pc-compta, PC-DIRECTION");
  await page.close();
});

test("the filter en retard lists only the titles and the computers behind", async () => {
  const { page } = await open();
  await press(page, "#seulement-en-retard");
  assert.deepEqual(await shownRows(page, "liste-titres"), ["Archiveur (x64)", "Editeur de texte"]);
  assert.deepEqual(await page.$$eval("#liste-titres .en-retard", (all) =>
    all.filter((p) => p.offsetParent !== null).map((p) => p.textContent)), [
    "En retard sur 23.01 : PC-ACCUEIL 22.01, pc-compta 22.01, PC-DIRECTION 22.01 retards.csv",
    "En retard sur 3.10 : PC-ACCUEIL 3.2, pc-compta 3.2 retards.csv",
  ]);
  assert.deepEqual(await page.$$eval("#liste-titres .en-retard a.fichier", (links) =>
    links.map((a) => a.getAttribute("href"))), ["retards.csv", "retards.csv"]);
  assert.equal(await page.$$eval("#liste-titres .versions", (all) =>
    all.filter((list) => list.offsetParent !== null).length), 0, "only the computers behind");
  await typeInto(page, "input[data-table=liste-titres]", "editeur");  // with the text filter too
  assert.deepEqual(await shownRows(page, "liste-titres"), ["Editeur de texte"]);
  await press(page, "#seulement-en-retard");
  assert.deepEqual(await shownRows(page, "liste-titres"), ["Editeur de texte"]);
  await press(page, "input[data-table=liste-titres]", { clickCount: 3 });
  await page.keyboard.press("Backspace");
  assert.equal((await shownRows(page, "liste-titres")).length, 10);
  await page.close();
});

test("a computer opens onto its programs with their versions, and what the other sections say of it", async () => {
  const { page } = await open();
  await openComputer(page, "c3");  // PC-ATELIER
  assert.deepEqual(await page.$$eval("#c3 .programmes-du-poste tbody tr", (rows) =>
    rows.map((row) => Array.from(row.cells, (cell) => cell.textContent).join("|"))), [
    `${img}Archiveur 1.0 (x64)|1.0`, `${script}Lecteur 2.1|2.1`, "Archiveur 23.01 (x64)|23.01",
    "Editeur de texte 3.10|3.10", "Runtime C++ 2015-2022 (x64) - 14.38.33135|14.38.33135", `${longName}|`,
  ]);
  await openComputer(page, "c2");  // PC-ACCUEIL
  assert.deepEqual(await texts(page, "#c2 .programmes-du-poste tbody td:first-child"),
    [programs[0], programs[1], programs[4], programs[6], programs[11]]);
  assert.equal(await page.$eval("#c2 .en-retard", (p) => p.textContent),
    "En retard sur Archiveur (x64) 22.01 < 23.01, Editeur de texte 3.2 < 3.10");
  assert.equal(await page.$eval("#c2 .ecarts-poste", (p) => p.textContent),
    "\u00c9carts : Caf\u00e9 \"Pro\" est interdit (r\u00e8gle \u00ab caf\u00e9 * \u00bb) ; " +
    "=1+1 est interdit (r\u00e8gle \u00ab =1+1 \u00bb)");
  // A title it is behind on leads to that title, open on who is behind.
  await press(page, "#c2 .en-retard a");
  await page.waitForFunction(() => location.hash === "#t1" && document.querySelector("#t1 details").open);
  assert.equal(await page.$eval("#t1 .en-retard", (p) => p.textContent),
    "En retard sur 23.01 : PC-ACCUEIL 22.01, pc-compta 22.01, PC-DIRECTION 22.01 retards.csv");
  await openComputer(page, "c8");  // vide, unreadable
  assert.equal(await page.$eval("#c8 .programmes-du-poste", (box) => box.textContent), "Aucun programme lu.");
  // A program of the view leads to its row, open on its computers.
  await press(page, "#c3 .programmes-du-poste tbody tr:nth-child(3) a");
  await page.waitForFunction(() => document.querySelector("#p6 details").open);
  assert.equal(await page.$eval("#p6 details p", (p) => p.textContent), "PC-ATELIER");
  await page.close();
});

test("the computers' table sorts by any column and filters by state and date", async () => {
  const { page } = await open();
  const order = () => texts(page, "#liste-postes > tbody > tr .poste");
  await press(page, "#liste-postes th:nth-child(4) button");
  assert.deepEqual(await order(), [...unreadable, "PC-VIDE", "PC-DIRECTION", "pc-compta", "PC-ACCUEIL", "PC-ATELIER"]);
  await press(page, "#liste-postes th:nth-child(4) button");
  assert.deepEqual(await order(), ["PC-ATELIER", "PC-ACCUEIL", "pc-compta", "PC-DIRECTION", "PC-VIDE", ...unreadable]);
  assert.equal(await page.$eval("#liste-postes th:nth-child(4)", (th) => th.getAttribute("aria-sort")), "descending");
  await press(page, "#liste-postes th:nth-child(3) button");  // days without inventory, the most last
  assert.equal((await order()).at(-1), "PC-DIRECTION");
  await press(page, "#liste-postes th:nth-child(5) button");
  assert.deepEqual(await order(), ["PC-ACCUEIL", "PC-ATELIER", "pc-compta", "PC-DIRECTION", "PC-VIDE", ...unreadable]);
  await press(page, "#liste-postes th:nth-child(2) button");
  assert.equal((await order())[0], "PC-DIRECTION", "the oldest inventory first");
  await press(page, "#liste-postes th:nth-child(1) button");
  assert.deepEqual(await order(), computers);

  await page.select("#etat-postes", "a-jour");
  await typeInto(page, "input[data-table=liste-postes]", "pc-a");
  assert.deepEqual(await shownRows(page, "liste-postes"), ["PC-ACCUEIL", "PC-ATELIER"]);
  assert.equal(await page.$eval("input[data-table=liste-postes] + output", (node) => node.textContent), "2 sur 10");
  await page.select("#etat-postes", "");
  await press(page, "input[data-table=liste-postes]", { clickCount: 3 });
  await page.keyboard.press("Backspace");
  const monthAgo = new Date(Date.now() - 30 * 86400 * 1000).toISOString().slice(0, 10);
  await page.$eval("#date-postes", (input, value) => {
    input.value = value;
    input.dispatchEvent(new Event("input"));
  }, monthAgo);
  assert.deepEqual(await shownRows(page, "liste-postes"), ["PC-DIRECTION"]);
  // A link to a hidden computer clears the filters to show it.
  await press(page, "#liste-regles tr:nth-child(2) summary");
  await press(page, "#liste-regles tr:nth-child(3) summary");
  await page.waitForSelector("#liste-regles tr:nth-child(3) .ecart-oui a");  // drawn when opened
  await press(page, "#liste-regles tr:nth-child(3) .ecart-oui a");
  await page.waitForFunction(() => location.hash === "#c2" && document.querySelector("#c2 .programmes-du-poste"));
  assert.equal((await shownRows(page, "liste-postes")).length, 10);
  await page.close();
});

test("the conformity section counts each rule's deviations and names the computers", async () => {
  const { page } = await open();
  assert.deepEqual(await page.$$eval("#liste-regles > tbody > tr", (rows) => rows.map((row) =>
    Array.from(row.cells, (cell) => (cell.querySelector("summary") || cell).textContent).join("|"))), [
    "Archiveur*|attendu|0|6", "\u00c9diteur de texte|attendu|1|6", "caf\u00e9 *|interdit|1|6", "=1+1|interdit|1|6",
  ]);
  // Each rule's computers are drawn when it opens.
  for (let row = 1; row <= 4; ++row) await press(page, `#liste-regles tr:nth-child(${row}) summary`);
  await page.waitForFunction(() =>
    Array.from(document.querySelectorAll("#liste-regles details"), (details) => details.querySelector("p")).every(Boolean));
  const lines = await page.$$eval("#liste-regles details", (all) =>
    all.map((details) => Array.from(details.querySelectorAll("p"), (p) => p.textContent)));
  const checked = `Non v\u00e9rifiable sur : f, PC-VIDE, PC-Z, vide, x, z`;
  assert.deepEqual(lines, [
    [checked],
    ["Manquant sur : PC-DIRECTION", checked],
    ["Pr\u00e9sent sur : PC-ACCUEIL Caf\u00e9 \"Pro\"", checked],
    ["Pr\u00e9sent sur : PC-ACCUEIL =1+1", checked],
  ]);
  await page.close();
});

test("names holding markup show as text and run nothing", async () => {
  const { page, seen } = await open();
  await page.$$eval("details", (all) => all.forEach((details) => { details.open = true; }));
  for (const row of ["c2", "c3"]) await openComputer(page, row);
  await new Promise((resolve) => setTimeout(resolve, 300));  // time for any injected handler to fire
  assert.equal(await page.evaluate(() => window.injected), undefined);
  assert.deepEqual(seen.dialogs, []);
  assert.deepEqual(await texts(page, "#liste-programmes summary"), programs);
  assert.deepEqual(await page.evaluate(() => Array.from(document.scripts, (node) => node.type)),
    ["application/json", ""], "only the page's data and its own script");
  assert.equal(await page.$$eval("main img, main script", (nodes) => nodes.length), 0);
  assert.deepEqual(await texts(page, "#c3 .programmes-du-poste tbody td:first-child"), [
    programs[2], programs[3], programs[5], programs[8], programs[9], programs[10]]);
  assert.deepEqual(await texts(page, "#ambigues code"),
    ["Visionneuse PDF; edition 2026;C:\\Program Files\\Visionneuse\\unins000.exe"]);
  await page.close();
});

test("old and unreadable computers are marked, with the reason", async () => {
  const { page } = await open();
  const rows = await page.$$eval("#liste-postes > tbody > tr", (all) =>
    all.map((row) => [row.className, row.querySelector(".poste").textContent,
                      ...Array.from(row.cells, (cell) => cell.textContent).slice(2)].join("|")));
  assert.deepEqual(rows, [
    "illisible|f|1|\u2014|illisible ce n'est pas un fichier ordinaire",
    "|PC-ACCUEIL|1|5|\u00e0 jour", "|PC-ATELIER|1|6|\u00e0 jour", "|pc-compta|1|3|\u00e0 jour",
    "ancien|PC-DIRECTION|60|2|ancien", "vide|PC-VIDE|1|0|vide",
    "illisible|PC-Z|1|\u2014|illisible lignes termin\u00e9es par CR seul, sans LF",
    "illisible|vide|1|\u2014|illisible fichier vide",
    "illisible|x|1|\u2014|illisible octet nul \u00e0 la ligne 1",
    "illisible|z|1|\u2014|illisible lien symbolique",
  ]);
  await page.close();
});

test("a long name without blanks stays inside its cell and the chart", async () => {
  const { page } = await open();
  await page.$$eval("details", (all) => all.forEach((details) => { details.open = true; }));
  await openComputer(page, "c3");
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

test("without script the totals, chart, titles, conformity and states read, and sentences name the CSVs", async () => {
  const { page, seen } = await open({ script: false });
  const visible = (selector) => page.$$eval(selector, (nodes) => nodes.filter((node) => node.offsetParent !== null).length);
  assert.equal(await visible(".totals div"), 14);
  assert.equal(await visible("#graphique a"), programs.length);
  assert.deepEqual(await cells(page, "titres-sans-script"), titleRows);
  assert.equal(await visible("#liste-regles > tbody > tr"), 4);
  // The computers not up to date, with their state and reason; the others counted.
  assert.deepEqual(await page.$$eval("#postes-a-voir > tbody > tr", (rows) =>
    rows.map((row) => [row.cells[0].textContent, row.cells[3].textContent].join("|"))), [
    "f|illisible ce n'est pas un fichier ordinaire", "PC-DIRECTION|ancien", "PC-VIDE|vide",
    "PC-Z|illisible lignes termin\u00e9es par CR seul, sans LF", "vide|illisible fichier vide",
    "x|illisible octet nul \u00e0 la ligne 1", "z|illisible lien symbolique",
  ]);
  assert.match(await page.$eval("#postes .sans-script p", (p) => p.textContent), /^3 postes sont \u00e0 jour/);
  assert.deepEqual(await page.$$eval(".sans-script a", (links) =>
    links.filter((a) => a.offsetParent !== null).map((a) => a.getAttribute("href"))),
    ["ecarts.csv", "inventaire.csv", "programmes.csv", "inventaire.csv", "postes.csv", "inventaire.csv"]);
  assert.equal(await visible("#liste-postes, #liste-programmes, #liste-titres, .tools"), 0,
    "nothing that needs the script");
  await page.click("#titres-sans-script tr:first-child summary");
  assert.equal(await page.$eval("#titres-sans-script tr:first-child .versions", (p) => p.textContent),
    "23.01 1\u00a0poste, 22.01 3\u00a0postes");
  assert.deepEqual(seen.dialogs, []);
  await page.close();
});

test("with script the sentences for the page without it are hidden", async () => {
  const { page } = await open();
  assert.equal(await page.$$eval(".sans-script", (nodes) => nodes.filter((node) => node.offsetParent !== null).length), 0);
  await page.close();
});

test("on a narrow window no word breaks in the middle, and an opened computer takes the table's width", async () => {
  const { page } = await open();
  await page.setViewport({ width: 760, height: 900 });
  await openComputer(page, "c3");
  assert.deepEqual(await brokenWords(page, "#liste-postes td, #liste-titres td, #liste-regles td"), []);
  const [table, view] = await page.$eval("#c3", (row) => [row.closest("table").getBoundingClientRect().width,
    row.querySelector(".programmes-du-poste").getBoundingClientRect().width]);
  assert.ok(view > table * 0.9, `${view} of ${table}`);
  await page.setViewport({ width: 1280, height: 900 });
  const [name, box] = await page.$eval("#c3", (row) => [row.cells[0].getBoundingClientRect().width,
    row.querySelector(".programmes-du-poste").getBoundingClientRect().width]);
  assert.ok(box > name * 1.5, `the view ${box} px, the name's cell ${name} px`);
  await page.close();
});

test("the computers' date filter says what it filters and takes a range", async () => {
  const { page } = await open();
  assert.match(await page.$eval("#date-postes-du", (input) => input.closest("label").textContent),
    /^Dernier inventaire entre le/);
  const day = (daysAgo) => new Date(Date.now() - daysAgo * 86400 * 1000).toISOString().slice(0, 10);
  await typeInto(page, "#date-postes", day(30));
  assert.deepEqual(await shownRows(page, "liste-postes"), ["PC-DIRECTION"]);
  await typeInto(page, "#date-postes-du", day(90));
  assert.deepEqual(await shownRows(page, "liste-postes"), ["PC-DIRECTION"]);
  await page.$eval("#date-postes", (input) => { input.value = ""; input.dispatchEvent(new Event("input")); });
  await page.$eval("#date-postes-du", (input) => { input.value = ""; input.dispatchEvent(new Event("input")); });
  await typeInto(page, "#date-postes-du", day(2));
  assert.deepEqual(await shownRows(page, "liste-postes"), computers.filter((name) => name !== "PC-DIRECTION"));
  await page.close();
});
