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
