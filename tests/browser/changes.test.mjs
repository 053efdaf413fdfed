// The "Changements" section in a real browser, on pages the real synthese
// wrote over one share, report after report. Usage: node changes.test.mjs PATH/TO/synthese
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { copyFileSync, existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, utimesSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { pathToFileURL } from "node:url";
import { brokenWords, launchChromium, openPage, typeInto } from "./chromium.mjs";

const synthese = process.argv[2];
const folder = mkdtempSync(join(tmpdir(), "synthese-changes-"));
const share = join(folder, "share");
const report = join(folder, "rapport");
const pages = {};

const hour = 3600;
const start = Math.floor(Date.now() / 1000) - 3 * 24 * hour;  // within the last 30 days
const local = (seconds) => {
  const d = new Date(seconds * 1000);
  const two = (n) => String(n).padStart(2, "0");
  return `${d.getFullYear()}-${two(d.getMonth() + 1)}-${two(d.getDate())} ${two(d.getHours())}:${two(d.getMinutes())}`;
};

// An inventory as Recensement writes it (the page's texts are plain ASCII here), dated.
function inventory(computer, programs, date) {
  const file = join(share, `${computer}.csv`);
  writeFileSync(file, ";\r\n" + programs.map((name) => `${name};uninstall.exe\r\n`).join(""));
  utimesSync(file, date, date);
}
// The runs all happen now: unless it is a run by hand the same day, the previous
// report is made a day older first, as the morning's report would find the day before's.
function run(name, { sameDay = false, options = [] } = {}) {
  const reference = join(report, "reference.csv");
  if (!sameDay && existsSync(reference)) {
    const text = readFileSync(reference, "utf8");
    writeFileSync(reference, text.replace(/^(Rapport;)(\d+)/m, (_, head, date) => head + (Number(date) - 86400)));
  }
  execFileSync(synthese, [...options, share, report]);
  pages[name] = join(folder, `${name}.html`);
  copyFileSync(join(report, "synthese.html"), pages[name]);
}

let chromium;
before(async () => {
  mkdirSync(share);
  inventory("PC-ACCUEIL", ["Editeur 3.2", "Archiveur 22.01 (x64)"], start);
  inventory("PC-COMPTA", ["Tableur 7.1", "<b>Comptable</b> 1.0"], start);
  run("first");
  inventory("PC-ACCUEIL", ["Editeur 3.2", "Archiveur 23.01 (x64)"], start + hour);
  run("second");
  inventory("PC-COMPTA", ["<b>Comptable</b> 1.0", "Lecteur PDF 2024.001"], start + 2 * hour);
  inventory("PC-ACCUEIL", ["Archiveur 23.01 (x64)"], start + 3 * hour);
  inventory("PC-NOUVEAU", ["Editeur 3.2"], start + 4 * hour);
  run("third");
  chromium = await launchChromium();
});
after(async () => {
  await chromium?.close();
  rmSync(folder, { recursive: true, force: true });
});

const open = (name) => openPage(chromium, pathToFileURL(pages[name]).href);

// The rows of a table that show, each as its cells' texts joined by "|".
const shownRows = (page, id) =>
  page.$$eval(`#${id} tbody tr`, (rows) =>
    rows.filter((row) => row.offsetParent !== null)
      .map((row) => Array.from(row.cells, (cell) => cell.textContent).join("|")));

test("the first report says it is the first, with no changes", async () => {
  const { page } = await open("first");
  const text = await page.$eval("#changements", (section) => section.textContent);
  assert.match(text, /premier rapport/);
  assert.equal(await page.$$eval("#changements table", (tables) => tables.length), 0);
  await page.close();
});

test("the changes since the previous report, newest first, then the earlier ones", async () => {
  const { page, seen } = await open("third");
  assert.deepEqual(await shownRows(page, "changements-recents"), [
    `${local(start + 4 * hour)}|PC-NOUVEAU|nouveau poste||`,
    `${local(start + 3 * hour)}|PC-ACCUEIL|d\u00e9sinstall\u00e9|Editeur 3.2|3.2`,
    `${local(start + 2 * hour)}|PC-COMPTA|install\u00e9|Lecteur PDF 2024.001|2024.001`,
    `${local(start + 2 * hour)}|PC-COMPTA|d\u00e9sinstall\u00e9|Tableur 7.1|7.1`,
  ]);
  assert.deepEqual(await shownRows(page, "changements-anterieurs"), [
    `${local(start + hour)}|PC-ACCUEIL|mis \u00e0 jour|Archiveur (x64)|22.01 \u2192 23.01`,
  ]);
  const totals = await page.$$eval(".totals div", (divs) =>
    Object.fromEntries(divs.map((div) => [div.querySelector("dt").textContent, div.querySelector("dd").textContent])));
  assert.equal(totals.installation, "1");
  assert.equal(totals["d\u00e9sinstallations"], "2");
  assert.equal(totals["mise \u00e0 jour"], "0");
  // The date box draws its calendar icon from a data: address of the browser's own.
  assert.deepEqual(seen.requests.filter((url) => !url.startsWith("data:")), [pathToFileURL(pages.third).href]);
  assert.deepEqual(seen.errors, []);
  await page.close();
});

test("the filter keeps the changes whose computer, kind or program match", async () => {
  const { page } = await open("third");
  const box = "input[data-table=changements-recents]";
  await typeInto(page, box, "compta");
  assert.equal((await shownRows(page, "changements-recents")).length, 2);
  await typeInto(page, box, " DESINSTALLE");  // every word, accents and case ignored
  assert.deepEqual(await shownRows(page, "changements-recents"),
    [`${local(start + 2 * hour)}|PC-COMPTA|d\u00e9sinstall\u00e9|Tableur 7.1|7.1`]);
  assert.equal(await page.$eval(`${box} + output`, (output) => output.textContent), "1 sur 4");
  await page.click(box, { clickCount: 3 });
  await page.keyboard.press("Backspace");
  assert.equal((await shownRows(page, "changements-recents")).length, 4);
  assert.equal((await shownRows(page, "changements-anterieurs")).length, 1, "the other list is left alone");
  await page.close();
});

test("a name holding markup shows as text in the changes", async () => {
  const { page } = await open("second");
  assert.equal(await page.$$eval("#changements b b, #changements td > b:not(:first-child)", (nodes) => nodes.length), 0);
  await page.close();
  // The markup-holding name stays text in the memory and the journal too: a later change shows it whole.
  inventory("PC-COMPTA", ["Lecteur PDF 2024.001"], start + 5 * hour);
  run("fourth");
  const fourth = await open("fourth");
  assert.deepEqual(await shownRows(fourth.page, "changements-recents"),
    [`${local(start + 5 * hour)}|PC-COMPTA|d\u00e9sinstall\u00e9|<b>Comptable</b> 1.0|1.0`]);
  await fourth.page.close();
});

test("each computer's view tells what changed on it, newest first", async () => {
  const { page } = await open("third");
  const changesOf = async (computer) => {
    const id = await page.$$eval("#liste-postes > tbody > tr", (rows, name) =>
      rows.find((r) => r.querySelector(".poste").textContent === name).id, computer);
    await page.$eval(`#${id} .poste`, (node) => node.scrollIntoView({ block: "center" }));
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
    await page.click(`#${id} .poste`);
    await page.waitForSelector(`#${id} .programmes-du-poste`);
    return page.$eval(`#${id} .programmes-du-poste`, (view) => {
      const note = view.querySelector(".changements-poste");
      return note ? note.textContent : "";
    });
  };
  const day = (seconds) => local(seconds).slice(0, 10);
  assert.equal(await changesOf("PC-COMPTA"),
    `Changements : ${day(start + 2 * hour)} install\u00e9 Lecteur PDF 2024.001 2024.001 \u00b7 ` +
    `${day(start + 2 * hour)} d\u00e9sinstall\u00e9 Tableur 7.1 7.1`);
  assert.equal(await changesOf("PC-ACCUEIL"),
    `Changements : ${day(start + 3 * hour)} d\u00e9sinstall\u00e9 Editeur 3.2 3.2 \u00b7 ` +
    `${day(start + hour)} mis \u00e0 jour Archiveur (x64) 22.01 \u2192 23.01`);
  assert.equal(await changesOf("PC-NOUVEAU"), `Changements : ${day(start + 4 * hour)} nouveau poste`);
  await page.close();
});

test("a mass update: the newest changes drawn, all counted, historique.csv named", async () => {
  const many = Array.from({ length: 600 }, (_, i) => `Outil ${String(i).padStart(3, "0")} 1.0`);
  inventory("PC-NOUVEAU", ["Editeur 3.2", ...many], start + 6 * hour);
  run("fifth");
  const { page, seen } = await open("fifth");
  assert.equal(await page.$eval("#changements h3 small", (small) => small.textContent), "(600)");
  assert.match(await page.$eval("#changements .avec-script", (p) => p.textContent),
    /^Les 500 plus r\u00e9cents ; tous sont dans historique\.csv\.$/);
  const pager = () => page.$eval("#changements-recents + .pages output", (output) => output.textContent);
  assert.equal(await pager(), "1\u2013100 sur 500");
  assert.equal((await shownRows(page, "changements-recents")).length, 100);
  await page.click("#changements-recents + .pages button:last-child");
  assert.equal(await pager(), "101\u2013200 sur 500");
  assert.match((await shownRows(page, "changements-recents"))[0], /\|Outil 100 1\.0\|1\.0$/);
  const box = "input[data-table=changements-recents]";
  await typeInto(page, box, "outil 49");  // the newest 500 are Outil 000 to 499, in name order at one date
  const holding49 = many.slice(0, 500).filter((name) => name.includes("49"));
  assert.deepEqual((await shownRows(page, "changements-recents")).map((row) => row.split("|")[3]), holding49);
  assert.equal(await page.$eval(`${box} + output`, (output) => output.textContent), `${holding49.length} sur 500`);
  await typeInto(page, box, "5");  // "outil 495" only
  assert.equal((await shownRows(page, "changements-recents")).length, 1);
  assert.deepEqual(seen.errors, []);
  await page.close();
});

test("a downgrade is a kind of its own, and a computer whose file is away is absent", async () => {
  inventory("PC-ACCUEIL", ["Archiveur 22.01 (x64)"], start + 6 * hour);
  rmSync(join(share, "PC-NOUVEAU.csv"));
  run("sixth");
  const { page, seen } = await open("sixth");
  const box = "input[data-table=changements-recents]";
  await typeInto(page, box, "retrograde");
  assert.deepEqual(await shownRows(page, "changements-recents"),
    [`${local(start + 6 * hour)}|PC-ACCUEIL|r\u00e9trograd\u00e9|Archiveur (x64)|23.01 \u2192 22.01`]);
  // In a narrow window, the kind and the names wrap between words, never inside one.
  await page.setViewport({ width: 520, height: 900 });
  assert.deepEqual(await brokenWords(page, "#changements td"), []);
  await page.setViewport({ width: 1280, height: 900 });
  await page.select("#etat-postes", "absent");
  assert.deepEqual(await page.$$eval("#liste-postes > tbody > tr", (rows) =>
    rows.filter((row) => row.offsetParent !== null).map((row) => [row.className, row.querySelector(".poste").textContent,
      ...Array.from(row.cells, (cell) => cell.textContent).slice(2)].join("|"))),
    ["absent|PC-NOUVEAU|2|\u2014|absent le fichier n'est plus dans le dossier des inventaires"]);
  // Its last programs stay in its view, with that inventory's date; a tile counts the absent ones.
  await page.click("#liste-postes > tbody > tr:not([hidden]) .poste");
  await page.waitForSelector("#liste-postes .programmes-du-poste");
  assert.equal(await page.$eval("#liste-postes .programmes-du-poste p", (p) => p.textContent),
    `Programmes de son dernier inventaire, le ${local(start + 6 * hour)} (hors des totaux : son fichier ` +
    "n\u2019est plus dans le dossier) :");
  const names = await page.$$eval("#liste-postes .programmes-du-poste tbody tr", (rows) =>
    rows.map((row) => Array.from(row.cells, (cell) => cell.textContent).join("|")));
  assert.equal(names.length, 601);
  assert.ok(names.includes("Editeur 3.2|3.2") && names.includes("Outil 599 1.0|1.0"), names.slice(0, 3).join(", "));
  await page.select("#etat-postes", "");
  await page.click(".totals a[href='#postes-absent']");
  await page.waitForFunction(() => document.querySelector("#etat-postes").value === "absent");
  assert.deepEqual(seen.errors, []);
  await page.close();
});

test("a run by hand the same day adds to the day's changes and marks those that made a deviation", async () => {
  const rules = join(folder, "interdits.txt");
  writeFileSync(rules, "Archiveur 22.*\r\n");
  inventory("PC-COMPTA", ["Lecteur PDF 2024.001", "Tableur 7.2"], start + 7 * hour);
  run("seventh", { sameDay: true, options: ["--interdits", rules] });
  const { page, seen } = await open("seventh");
  const rows = await shownRows(page, "changements-recents");
  assert.deepEqual(rows.slice(0, 2), [
    `${local(start + 7 * hour)}|PC-COMPTA|install\u00e9|Tableur 7.2|7.2`,
    `${local(start + 6 * hour)}|PC-ACCUEIL|r\u00e9trograd\u00e9|Archiveur (x64)` +
      "\u00e9cart apparu : Archiveur 22.01 (x64) est interdit (r\u00e8gle \u00ab Archiveur 22.* \u00bb)|23.01 \u2192 22.01",
  ]);
  assert.equal(await page.$eval("#changements-recents .marque-ecart", (mark) => getComputedStyle(mark).display), "block");

  // By program, and by a stretch of days: the day before the changes keeps none of them.
  await typeInto(page, "#changements-recents-programme", "archiveur");
  assert.equal((await shownRows(page, "changements-recents")).length, 1);
  await page.$eval("#changements-recents-programme", (input) => { input.value = ""; input.dispatchEvent(new Event("input")); });
  const total = (await shownRows(page, "changements-recents")).length;
  assert.equal(total, 2, "the morning's downgrade and this run's install");
  const dayOf = (seconds) => local(seconds).slice(0, 10);
  const before = dayOf(start - 24 * hour);
  await typeInto(page, "#changements-recents-au", before);
  assert.equal((await shownRows(page, "changements-recents")).length, 0);
  await page.$eval("#changements-recents-au", (input) => { input.value = ""; input.dispatchEvent(new Event("input")); });
  await typeInto(page, "#changements-recents-du", dayOf(start + 7 * hour));
  const kept = (await shownRows(page, "changements-recents")).map((row) => row.split("|")[0].slice(0, 10));
  assert.ok(kept.length > 0 && kept.every((day) => day >= dayOf(start + 7 * hour)), kept.join(", "));
  assert.deepEqual(seen.errors, []);
  await page.close();
});
