// The titles' list in a real browser, on the page the real synthese writes
// from a share of more titles than a page of the list and than the page
// without script shows. Usage: node titles.test.mjs PATH/TO/synthese
// The share: "Outil 000" to "Outil 249"; PC-A has each in 2.0, PC-B the first
// 120 in 1.0 (so it is behind on those), PC-C the even ones in 2.0, PC-D each
// third in 2.0. Every count expected below is worked out from that.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { pathToFileURL } from "node:url";
import { launchChromium, openPage, typeInto } from "./chromium.mjs";

const [synthese] = process.argv.slice(2);
const folder = mkdtempSync(join(tmpdir(), "synthese-titles-"));
const share = join(folder, "share");
const report = join(folder, "rapport");
const pageUrl = pathToFileURL(join(report, "synthese.html")).href;

const count = 250, behindCount = 120;
const all = Array.from({ length: count }, (_, n) => n);
const titleName = (n) => `Outil ${String(n).padStart(3, "0")}`;
const has = {
  "PC-A": () => "2.0",
  "PC-B": (n) => (n < behindCount ? "1.0" : null),
  "PC-C": (n) => (n % 2 === 0 ? "2.0" : null),
  "PC-D": (n) => (n % 3 === 0 ? "2.0" : null),
};
// Each title's row as the page should show it: name|computers|versions|behind.
const holders = (n, version) => Object.values(has).filter((of) => (version ? of(n) === version : of(n) !== null)).length;
const expected = new Map(all.map((n) => [titleName(n),
  `${titleName(n)}|${holders(n)}|${n < behindCount ? 2 : 1}|${n < behindCount ? 1 : 0}`]));

let chromium;
before(async () => {
  mkdirSync(share);
  for (const [computer, of] of Object.entries(has)) {
    const lines = all.filter((n) => of(n) !== null).map((n) => `${titleName(n)} ${of(n)};u.exe\r\n`);
    writeFileSync(join(share, `${computer}.csv`), ";\r\n" + lines.join(""));
  }
  execFileSync(synthese, [share, report], { stdio: ["ignore", "ignore", "ignore"] });
  chromium = await launchChromium();
});
after(async () => {
  await chromium?.close();
  rmSync(folder, { recursive: true, force: true });
});

const open = (options) => openPage(chromium, pageUrl, options);

const rows = (page, table) => page.$$eval(`#${table} > tbody > tr`, (all) => all.filter((row) => row.offsetParent !== null)
  .map((row) => Array.from(row.cells, (cell, i) => (i === 0 ? cell.querySelector("summary") : cell).textContent).join("|")));
const pager = (page) => page.$eval("#liste-titres + .pages output", (output) => output.textContent);
const next = (page) => page.$eval("#liste-titres + .pages button:last-child", (button) => button.click());
const go = async (page, hash) => {
  await page.evaluate((hash) => { location.hash = hash; }, hash);
  await page.waitForFunction((hash) => location.hash === hash, {}, hash);
};
const computersOf = (row) => Number(row.split("|")[1]);

test("every title is drawn, a page at a time, most common first, with its counts", async () => {
  const { page, seen } = await open();
  const drawn = [];
  assert.equal(await pager(page), "1\u2013100 sur 250");
  for (let turn = 0; turn < 3; ++turn) {
    drawn.push(...await rows(page, "liste-titres"));
    if (turn < 2) await next(page);
  }
  assert.equal(await pager(page), "201\u2013250 sur 250");
  assert.deepEqual([...drawn].sort(), [...expected.values()].sort());
  assert.ok(drawn.every((row, k) => k === 0 || computersOf(drawn[k - 1]) >= computersOf(row)), "most common first");
  assert.deepEqual(seen.errors, []);
  await page.close();
});

test("a title opens onto its versions and its computers behind; a link reaches a title on another page", async () => {
  const { page } = await open();
  const last = await page.evaluate(() => JSON.parse(document.getElementById("donnees").textContent).titres[249][0]);
  const n = Number(last.slice(6));
  await go(page, "#t250");
  await page.waitForFunction(() => document.querySelector("#t250 details")?.open);
  assert.equal(await pager(page), "201\u2013250 sur 250");
  const versions = `2.0 ${holders(n, "2.0")}\u00a0poste${holders(n, "2.0") > 1 ? "s" : ""}` +
    (n < behindCount ? ", 1.0 1\u00a0poste" : "");
  assert.equal(await page.$eval("#t250 .versions", (p) => p.textContent), versions);
  assert.equal(await page.$$eval("#t250 .en-retard", (all) => all.length), n < behindCount ? 1 : 0);
  // A version leads to its program's row, open on its computers.
  await page.$eval("#t250 .versions a", (a) => a.click());
  await page.waitForFunction(() => /^#p[0-9]+$/.test(location.hash) &&
    document.querySelector(location.hash + " details")?.open);
  const listed = await page.$eval(`${await page.evaluate(() => location.hash)} details p`, (p) => p.textContent);
  assert.deepEqual(listed.split(", "), Object.keys(has).filter((computer) => has[computer](n) === "2.0"));
  await page.close();
});

test("the box en retard keeps the titles some computer is behind on, each open on who is", async () => {
  const { page } = await open();
  await page.click("#seulement-en-retard");
  assert.equal(await pager(page), "1\u2013100 sur 120");
  const shown = await rows(page, "liste-titres");
  assert.ok(shown.every((row) => row.endsWith("|1")), shown.join("\n"));
  assert.deepEqual(await page.$$eval("#liste-titres .en-retard", (all) => all.map((p) => p.textContent)),
    shown.map(() => "En retard sur 2.0 : PC-B 1.0 retards.csv"));
  // Every word typed must be in the name: here 012, 112, 120 to 129 and 212.
  const matching = all.filter((n) => titleName(n).toLowerCase().includes("outil") && titleName(n).includes("12"));
  const rowsOf = (numbers) => numbers.map((n) => expected.get(titleName(n))).sort();
  await typeInto(page, "input[data-table=liste-titres]", "outil 12");
  assert.deepEqual((await rows(page, "liste-titres")).sort(), rowsOf(matching.filter((n) => n < behindCount)));
  await page.click("#seulement-en-retard");
  assert.deepEqual((await rows(page, "liste-titres")).sort(), rowsOf(matching));
  assert.equal(await page.$eval("input[data-table=liste-titres] + output", (node) => node.textContent),
    `${matching.length} sur 250`);
  assert.equal(await page.$$eval("#liste-titres details[open]", (all) => all.length), 0,
    "the titles the box opened close with it");
  await page.close();
});

test("without script the 100 most common titles are listed, and a sentence names titres.csv", async () => {
  const { page } = await open({ script: false });
  const shown = await rows(page, "titres-sans-script");
  assert.equal(shown.length, 100);
  const unlisted = [...expected.values()].filter((row) => !shown.includes(row));
  assert.equal(unlisted.length, 150, "each listed row is a title's, with its counts");
  const fewest = Math.min(...shown.map(computersOf));
  assert.ok(unlisted.every((row) => computersOf(row) <= fewest), "the most common ones");
  assert.ok((await page.$eval("#titres", (section) => section.innerText)).includes(
    "Sans script, la page montre les 100 titres les plus r\u00e9pandus sur 250 ; tous sont dans titres.csv."));
  assert.equal(await page.$$eval("#liste-titres", (all) => all.filter((t) => t.offsetParent !== null).length), 0);
  await page.close();
});
