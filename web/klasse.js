// klasse.html: many equations at once. The rules live only in the checker
// (brimt-checker.js), the loop that checks many texts in brimt-shared.js, the reading of a
// file in klasse-fil.js; this file takes the lines typed, or the answers in the columns of
// a file that the teacher chose, has each checked (in a worker where the browser allows
// one, else in slices on this thread) and shows the verdicts as a table, a chart and a
// summary, with CSV export. Nothing of it is kept: the results live in this page alone, as
// names stay on the device.
'use strict';
(function () {
  var kPageSize = 200;        // table rows shown at once
  var kShownUnits = 120;      // the longest stretch of an equation a table cell shows
  var kSliceMs = 12;          // checking on this thread yields this often
  var kHereSlice = 4096;      // and checks at most this many lines at once, the size of its arrays
  var kBarHeight = 46;        // one row of the chart, in pixels

  // Every element is looked up by its id through this, and every listener added through
  // on(), which the minified script names in a letter each: the site is held to a size.
  var byId = document.getElementById.bind(document);
  function on(target, type, listener) {
    target.addEventListener(type, listener);
  }

  var lines = byId('lines');
  var fileInput = byId('file');
  var fileStatus = byId('file-status');
  var checkButton = byId('check');
  var progressBox = byId('progress-box');
  var progress = byId('progress');
  var progressText = byId('progress-text');
  var results = byId('results');
  var share = byId('share');
  var chart = byId('chart');
  var summary = byId('summary');
  var summaryTotal = byId('summary-total');
  var onlyWrong = byId('only-wrong');
  var ruleFilter = byId('rule-filter');
  var tableBody = document.querySelector('#lines-table tbody');
  var pageText = byId('page-text');
  var previousPage = byId('previous-page');
  var nextPage = byId('next-page');
  var pageNumber = byId('page-number');
  var linesHeading = byId('lines-heading');
  var search = byId('search');
  var runStatus = byId('run-status');
  var headerRow = document.querySelector('#lines-table thead tr');
  var exportLink = byId('export-csv');
  var copyButton = byId('copy');
  var copyStatus = byId('copy-status');
  var pupilTools = byId('pupil-tools');
  var pupilChoice = byId('pupil');
  var anonymous = byId('anonymous');
  var pupilView = byId('pupil-view');
  var pupilBack = byId('pupil-back');
  var questionBox = byId('question-box');
  var questionChoice = byId('question');
  var groupBox = byId('group-box');
  var grouped = byId('grouped');
  var report = byId('report');

  var checker = BrimtChecker();
  // The rule notices in stage order (checker.rules()); index rules.length stands for
  // "Brimtet er rett.", and the indices after it for the rows of lines without a verdict
  // (failureLines), as brimt-check --summary lists them; the last, `blank`, for a blank
  // answer, which is not checked.
  var rules = null;
  var blank = -1;
  var ruleOfNotice = new Map();
  var correctText = null;
  var failureLines = [BrimtShared.noMemoryLine, BrimtShared.failedRunLine];
  checker.then(function (c) {
    rules = c.rules();
    rules.forEach(function (rule, index) { ruleOfNotice.set(rule.notice, index); });
    // The success notice is no rule's; the checker gives it for an equation that breaks none.
    correctText = c.check('x=3').notice;
    ruleOfNotice.set(correctText, rules.length);
    failureLines.forEach(function (line, k) { ruleOfNotice.set(line, rules.length + 1 + k); });
    blank = rules.length + 1 + failureLines.length;
    // Started now, the worker has its own checker ready by the first press of the button.
    startWorker();
    performance.mark('klasse-ready');
  }, function () {});

  // The entries of the file last opened, as long as the text area still shows them: a cell
  // may hold a line break or a lone "\r", which the text area cannot keep.
  var loaded = null;
  var worker = null;
  var workerFailed = false;
  var workerRun = null;  // the run the worker is checking: {texts, run, handlers}
  var runNumber = 0;
  var result = null;    // the last complete run with something checked
  var order = null;     // the indices of its entries in the table's order
  var shown = null;     // those of them that pass the filters and the search
  var page = 0;
  var exportUrl = null;
  var sourceName = null;  // the file the text area shows, for the export's name

  // Numbers as a Norwegian reader reads them, in every browser: some have no Norwegian
  // format and fall back to "100,000", which reads as a hundred. Thousands apart by a
  // no-break space, a decimal comma; `decimals`, where given, fixes how many.
  function formatNumber(n, decimals) {
    var parts = (decimals === undefined ? String(n) : n.toFixed(decimals)).split('.');
    return parts[0].replace(/\B(?=(\d{3})+$)/g, '\u00a0') + (parts[1] ? ',' + parts[1] : '');
  }

  // A share in whole per cent, never 0 % or 100 % while it is not so: a class where one
  // of 300 answers is wrong is not all right.
  function formatPercent(part, whole) {
    var p = Math.round(100 * part / whole);
    if (p === 100 && part < whole) p = 99;
    if (p === 0 && part > 0) p = 1;
    return p + '\u00a0%';
  }

  // ---- The file's columns --------------------------------------------------------------
  // An opened file's cells (BrimtKlasseFil), shown as a table of its columns, each with a
  // choice of «Svar», «Namn» or «Ikkje med»; the teacher's choice is kept in localStorage
  // under the key of the file's header, for the next file with the same one.
  var kColumnsKey = 'brimt-klasse-kolonnar:';
  var columnsBox = byId('columns');
  var hasHeader = byId('has-header');
  var columnsBody = document.querySelector('#columns-table tbody');
  var opened = null;  // {name, cells, note, width, key, layout}

  function openFile(file) {
    fileStatus.textContent = 'Les ' + file.name + ' …';
    file.arrayBuffer().then(function (bytes) {
      return BrimtKlasseFil.read(bytes, file.name, file.type);
    }).then(function (got) {
      var layout = BrimtKlasseFil.propose(got.cells);
      var width = got.cells.reduce(function (w, row) { return Math.max(w, row.length); }, 0);
      opened = { name: file.name, cells: got.cells, note: got.note, width: width, key: layout.key,
        layout: storedLayout(layout.key, width) || layout };
      drawColumns();
      useColumns();
    }).catch(function (error) {
      fileStatus.textContent = 'Kunne ikkje lese ' + file.name + ': ' + (error.message || error);
    });
  }

  // Only the columns' roles: nothing of the file itself is stored.
  function storedLayout(key, width) {
    try {
      var layout = JSON.parse(localStorage.getItem(kColumnsKey + key));
      var fits = function (list) {
        return Array.isArray(list) && list.every(function (c) { return c >= 0 && c < width; });
      };
      if (layout && fits(layout.pupil) && fits(layout.answers)) return layout;
    } catch (e) {
      // No storage (a browser's privacy setting): the proposal it is.
    }
    return null;
  }

  function drawColumns() {
    var layout = opened.layout;
    var head = layout.header ? opened.cells[0] : [];
    var first = opened.cells[layout.header ? 1 : 0] || [];
    hasHeader.checked = layout.header;
    columnsBody.textContent = '';
    for (var c = 0; c < opened.width; ++c) {
      var row = columnsBody.insertRow();
      var name = make('th', { scope: 'row', id: 'kolonne-' + c }, head[c] || 'Kolonne ' + (c + 1));
      row.append(name);
      row.insertCell().textContent = first[c] || '';
      var choice = make('select', { id: 'rolle-' + c, 'aria-labelledby': name.id });
      [['svar', 'Svar'], ['namn', 'Namn'], ['', 'Ikkje med']].forEach(function (option) {
        choice.add(new Option(option[1], option[0]));
      });
      choice.value = layout.answers.indexOf(c) >= 0 ? 'svar' : layout.pupil.indexOf(c) >= 0 ? 'namn' : '';
      row.insertCell().append(choice);
    }
    columnsBox.hidden = false;
  }

  function useColumns() {
    var entries = BrimtKlasseFil.entries(opened.cells, opened.layout);
    lines.value = entries.map(function (entry) { return entry.text; }).join('\n');
    loaded = { entries: entries, value: lines.value };
    fileStatus.textContent = opened.name + ': ' + formatNumber(entries.length) + ' brimt.' +
      (opened.note && ' ' + opened.note);
  }

  on(columnsBox, 'change', function (event) {
    var choices = columnsBody.querySelectorAll('select');
    var chosen = function (role) {
      var list = [];
      choices.forEach(function (choice, c) { if (choice.value === role) list.push(c); });
      return list;
    };
    var pupil = chosen('namn');
    // The name's parts keep the order they had («Fornamn Etternamn»); a new one comes last.
    var kept = opened.layout.pupil.filter(function (c) { return pupil.indexOf(c) >= 0; });
    opened.layout = { header: hasHeader.checked, answers: chosen('svar'),
      pupil: kept.concat(pupil.filter(function (c) { return kept.indexOf(c) < 0; })) };
    try {
      localStorage.setItem(kColumnsKey + opened.key, JSON.stringify(opened.layout));
    } catch (e) {
      // Not kept, then; the choice still holds for this file.
    }
    if (event.target === hasHeader) drawColumns();
    useColumns();
  });

  // The table of columns speaks for the file only while the text area shows it.
  on(lines, 'input', function () {
    if (loaded && lines.value !== loaded.value) columnsBox.hidden = true;
  });

  // What is to be checked, one entry per answer: {text, pupil, question, record}, record
  // being the line (or the file's row) it came from, counted from 1; pupil and question ''
  // where the input names none.
  function inputEntries() {
    if (loaded && lines.value === loaded.value) return loaded.entries;
    loaded = null;
    return BrimtKlasseFil.lines(lines.value).map(function (text, i) {
      return { text: text, pupil: '', question: '', record: i + 1 };
    });
  }

  function inputTexts() {
    return inputEntries().map(function (entry) { return entry.text; });
  }

  // ---- Checking ----------------------------------------------------------------------

  function startWorker() {
    if (worker || workerFailed) return worker;
    try {
      // A page opened from disk may not start one (Chromium refuses file:// workers).
      worker = new Worker('klasse-worker.js');
    } catch (e) {
      workerFailed = true;
      return null;
    }
    worker.onerror = function (event) {
      // The worker could not load (a host without it, say): from now on, and for a run it
      // was given, the page checks on its own thread, from the start.
      event.preventDefault();
      worker.terminate();
      worker = null;
      workerFailed = true;
      var given = workerRun;
      workerRun = null;
      if (given && given.run === runNumber) {
        given.handlers.restart();
        checkHere(given.texts, given.run, given.handlers);
      }
    };
    return worker;
  }

  // Calls onSlice(slice) for every slice of BrimtShared.checkSlice and onDone() at the end,
  // or onError(error).
  function checkInWorker(texts, run, handlers) {
    var w = startWorker();
    if (!w) return false;
    var done = 0;
    workerRun = { texts: texts, run: run, handlers: handlers };
    w.onmessage = function (event) {
      var m = event.data;
      if (m.run !== run) return;
      if (m.error) { workerRun = null; handlers.onError(m.error); return; }
      handlers.onSlice(m);
      done += m.notices.length;
      if (done === texts.length) { workerRun = null; handlers.onDone(); }
    };
    w.postMessage({ run: run, texts: texts });
    return true;
  }

  // The same slices as the worker's, on this thread, each about kSliceMs long.
  function checkHere(texts, run, handlers) {
    var channel = new MessageChannel();
    var from = 0;
    var noticeIds = new Map();
    function next() {
      checker.then(function (c) {
        if (run !== runNumber) return;
        var stop = performance.now() + kSliceMs;
        var slice = BrimtShared.checkSlice(c.check, texts, from, Math.min(kHereSlice, texts.length - from),
          function (count) { return count & 63 || performance.now() < stop; }, noticeIds);
        from += slice.notices.length;
        handlers.onSlice(slice);
        if (slice.failed) checker = BrimtShared.reloadChecker();
        if (from < texts.length) channel.port2.postMessage(null);
        else handlers.onDone();
      }).catch(handlers.onError);
    }
    channel.port1.onmessage = next;
    if (texts.length === 0) handlers.onDone();
    else next();
  }

  // While a check runs, the button takes no click; it keeps the focus, which a disabled one
  // would drop to the page.
  function setRunning(running) {
    if (running) checkButton.setAttribute('aria-disabled', 'true');
    else checkButton.removeAttribute('aria-disabled');
  }

  // Blank answers go to no checker, which would give an empty line rule 1's notice: the
  // checker gets the others, `at` telling where each stands among the entries.
  function runCheck() {
    if (checkButton.hasAttribute('aria-disabled')) return;
    var entries = inputEntries();
    var run = ++runNumber;
    performance.clearMarks('klasse-start');
    performance.clearMarks('klasse-done');
    performance.mark('klasse-start');
    setRunning(true);
    copyStatus.textContent = '';
    // Emptied, so that the same words at the end are told again.
    runStatus.textContent = '';
    var n = entries.length;
    var state = {
      entries: entries,
      source: sourceName,
      rules: new Int16Array(n),
      starts: new Int32Array(n),
      ends: new Int32Array(n)
    };
    var texts = [];
    var at = new Int32Array(n);
    var ruleOfId = [];
    var done = 0;
    var handlers = {
      restart: function () {
        ruleOfId = [];
        done = 0;
      },
      onSlice: function (slice) {
        slice.texts.forEach(function (text) {
          var rule = ruleOfNotice.get(text);
          if (rule === undefined) throw new Error('ukjend melding: ' + text);
          ruleOfId.push(rule);
        });
        var ids = slice.notices;
        for (var i = 0; i < ids.length; ++i) {
          var entry = at[slice.from + i];
          state.rules[entry] = ruleOfId[ids[i]];
          state.starts[entry] = slice.starts[i];
          state.ends[entry] = slice.ends[i];
        }
        done += ids.length;
        showProgress(done, texts.length);
      },
      onDone: function () { finish(run, state); },
      onError: function (error) {
        setRunning(false);
        progressBox.hidden = false;
        progressText.textContent = 'Tilsynet stoppa på ein intern feil: ' + error;
      }
    };
    // The rule table must be there before the first verdict is sorted under it.
    checker.then(function () {
      for (var i = 0; i < n; ++i) {
        if (entries[i].text.trim() === '') {
          state.rules[i] = blank;
          state.starts[i] = state.ends[i] = -1;
        } else {
          at[texts.length] = i;
          texts.push(entries[i].text);
        }
      }
      showProgress(0, texts.length);
      if (texts.length === 0) { handlers.onDone(); return; }
      if (!checkInWorker(texts, run, handlers)) checkHere(texts, run, handlers);
    }, handlers.onError);
  }

  function showProgress(done, total) {
    progressBox.hidden = total === 0;
    progress.max = Math.max(total, 1);
    progress.value = done;
    progressText.textContent = 'Tilser skrivereglane: ' + formatNumber(done) + ' av ' +
      formatNumber(total) + ' linjer';
  }

  // The results live only in this page: leaving it, the teacher is asked first.
  function askBeforeLeaving(event) {
    event.preventDefault();
    event.returnValue = true;
  }

  function plural(count, one, many) {
    return formatNumber(count) + ' ' + (count === 1 ? one : many);
  }

  // The pupils or the questions of a run in the order they first come: each entry's number
  // among them (-1 for none), and for each one the counts of its notices.
  function numbered(state, key) {
    var found = { names: [], of: new Int32Array(state.entries.length), counts: [] };
    var numbers = new Map();
    state.entries.forEach(function (entry, i) {
      var name = entry[key];
      var k = name ? numbers.get(name) : -1;
      if (k === undefined) {
        numbers.set(name, k = found.names.push(name) - 1);
        found.counts.push(new Int32Array(blank + 1));
      }
      found.of[i] = k;
      if (k >= 0) ++found.counts[k][state.rules[i]];
    });
    return found;
  }

  function finish(run, state) {
    if (run !== runNumber) return;
    var counts = new Int32Array(blank + 1);
    for (var i = 0; i < state.rules.length; ++i) ++counts[state.rules[i]];
    state.counts = counts;
    setRunning(false);
    progressBox.hidden = true;
    if (exportUrl) { URL.revokeObjectURL(exportUrl); exportUrl = null; }
    var n = state.entries.length;
    var blanks = counts[blank];
    if (blanks === n) {
      // Nothing to show but why: no empty table, filters or export.
      result = null;
      results.hidden = true;
      window.removeEventListener('beforeunload', askBeforeLeaving);
      runStatus.className = 'run-status';
      runStatus.textContent = 'Det er ingen brimt å tilsjå' + (n === 0 ? '.' :
        n === 1 ? ': svaret er tomt.' : ': alle dei ' + formatNumber(n) + ' svara er tomme.');
    } else {
      state.pupils = numbered(state, 'pupil');
      state.questions = numbered(state, 'question');
      result = state;
      results.hidden = false;
      on(window, 'beforeunload', askBeforeLeaving);
      // The share says the same to the eye.
      runStatus.className = 'run-status visually-hidden';
      runStatus.textContent = 'Tilsynet er ferdig: ' + plural(n - blanks, 'brimt', 'brimt') +
        (blanks ? ' og ' + plural(blanks, 'tomt svar', 'tomme svar') : '') + '.';
      setColumns(state.pupils.names.length || state.questions.names.length);
      pupilChoice.length = questionChoice.length = 1;
      pupilTools.hidden = !state.pupils.names.length;
      questionBox.hidden = groupBox.hidden = !state.questions.names.length;
      showPupil();
      sortRows();
      drawSummary();
      drawChart();
      fillRuleFilter();
      applyFilters();
    }
    // Table and chart are in the page; the mark after the next paint ends the run's time.
    requestAnimationFrame(function () {
      setTimeout(function () {
        performance.mark('klasse-done');
        performance.measure('klasse-check', 'klasse-start', 'klasse-done');
      }, 0);
    });
  }

  // ---- Summary and chart ---------------------------------------------------------------

  var kBlankText = 'Tomt svar';

  function noticeOf(index) {
    if (index < rules.length) return rules[index].notice;
    if (index === rules.length) return correctText;
    return index === blank ? kBlankText : failureLines[index - rules.length - 1];
  }

  // A rule's notice links to its explanation; success, a failure and a blank have none.
  function ruleLink(index) {
    if (index >= rules.length) {
      return make('span', index === blank ? { class: 'blank' } : {}, noticeOf(index));
    }
    return make('a', { href: 'reglar.html#' + rules[index].anchor }, rules[index].notice);
  }

  // As brimt-check --tsv gives it: 0 for success, "-" for a line without a verdict; nothing
  // for a blank, which it was not given.
  function stageOf(index) {
    if (index < rules.length) return rules[index].stage;
    return index === rules.length ? 0 : index === blank ? '' : '-';
  }

  // Every notice that occurred in the counts, in the order of brimt-check --summary, blanks
  // last.
  function occurred(counts) {
    var list = [];
    for (var i = 0; i < counts.length; ++i) if (counts[i] > 0) list.push(i);
    return list;
  }

  function sum(counts) {
    return counts.reduce(function (a, b) { return a + b; }, 0);
  }

  // The share of correct answers among those not blank; a pupil may have none.
  function shareText(counts) {
    var blanks = counts[blank];
    var checked = sum(counts) - blanks;
    var correct = counts[rules.length];
    return 'Rette brimt: ' + formatNumber(correct) + ' av ' + formatNumber(checked) + ' svar' +
      (checked ? ' (' + formatPercent(correct, checked) + ')' : '') +
      (blanks ? '; ' + plural(blanks, 'tomt svar', 'tomme svar') : '') + '.';
  }

  // The whole run in one block, or one block per question, headed by it and its count.
  function drawSummary() {
    var questions = result.questions;
    while (summary.tBodies.length) summary.tBodies[0].remove();
    var blocks = grouped.checked && questions.names.length ? questions.counts : [result.counts];
    blocks.forEach(function (counts, k) {
      var body = summary.insertBefore(make('tbody'), summary.tFoot);
      if (counts !== result.counts) {
        var head = body.insertRow();
        head.append(make('th', { scope: 'rowgroup', colspan: 2 }, questions.names[k]));
        head.insertCell().textContent = formatNumber(sum(counts));
      }
      occurred(counts).forEach(function (index) {
        var row = body.insertRow();
        row.insertCell().textContent = stageOf(index);
        row.insertCell().append(ruleLink(index));
        row.insertCell().textContent = formatNumber(counts[index]);
      });
    });
    summaryTotal.textContent = formatNumber(result.entries.length);
    share.textContent = shareText(result.counts);
  }

  // An element with its attributes and its text: of HTML, or of SVG where `ns` names it.
  function make(name, attributes, text, ns) {
    var element = ns ? document.createElementNS(ns, name) : document.createElement(name);
    for (var key in attributes) element.setAttribute(key, attributes[key]);
    if (text !== undefined) element.textContent = text;
    return element;
  }

  function svg(name, attributes, text) {
    return make(name, attributes, text, 'http://www.w3.org/2000/svg');
  }

  // A notice with its rule's number, as a teacher looks it up on reglar.html.
  function ruleName(rule) {
    return 'Regel ' + rule.stage + ': ' + rule.notice;
  }

  function shortened(text, characters) {
    return text.length <= characters ? text : text.slice(0, characters - 1) + '…';
  }

  // The chart on the page, of the whole run or of the question chosen.
  function drawChart() {
    var q = questionChoice.value;
    chart.replaceChildren(chartOf(q ? result.questions.counts[q] : result.counts,
      Math.max(chart.clientWidth, 280), true));
    markChosenBar();
  }

  // Above, the share of correct answers among those not blank; below, one bar per rule
  // notice that occurred, in stage order, the longest for the rule broken most often. On the
  // page (`live`) a bar is a toggle: pressed, it filters the table to its rule. The notice
  // above it links to its explanation.
  function chartOf(counts, width, live) {
    var checked = sum(counts) - counts[blank];
    var broken = occurred(counts).filter(function (index) { return index < rules.length; });
    var most = broken.reduce(function (m, index) { return Math.max(m, counts[index]); }, 1);
    var barRoom = width - 80;
    var characters = Math.floor(width / 7.2);
    var height = kBarHeight * (broken.length + 1) + 4;
    var picture = svg('svg', {
      width: width, height: height, viewBox: '0 0 ' + width + ' ' + height, role: 'group',
      'aria-label': 'Kor mange brimt som bryt kvar regel'
    });
    var correct = counts[rules.length];
    var top = svg('g', { class: 'share-bar', transform: 'translate(0 0)' });
    top.append(svg('text', { x: 0, y: 14 }, 'Rette brimt'));
    top.append(svg('rect', { class: 'track', x: 0, y: 20, width: barRoom, height: 18, rx: 3 }));
    top.append(svg('rect', { class: 'correct', x: 0, y: 20, width: barRoom * correct / checked || 0,
      height: 18, rx: 3 }));
    top.append(svg('text', { x: barRoom + 8, y: 34 }, checked ? formatPercent(correct, checked) : ''));
    picture.append(top);
    broken.forEach(function (index, row) {
      var rule = rules[index];
      var count = counts[index];
      var group = svg('g', { transform: 'translate(0 ' + kBarHeight * (row + 1) + ')' });
      var label = svg('a', { href: 'reglar.html#' + rule.anchor });
      label.append(svg('text', { x: 0, y: 14 }, shortened(ruleName(rule),
        characters)));
      label.firstChild.append(svg('title', {}, rule.notice));
      group.append(label);
      // The name starts with the count the bar shows, so that speech input finds it by that.
      var bar = svg('g', live ? {
        class: 'bar', tabindex: 0, role: 'button', 'data-rule': index,
        'aria-label': formatNumber(count) + ' brimt: vis berre linjene med «' + rule.notice + '»'
      } : {});
      bar.append(svg('rect', { class: 'track', x: 0, y: 20, width: barRoom, height: 18, rx: 3 }));
      bar.append(svg('rect', { class: 'broken', x: 0, y: 20,
        width: Math.max(2, barRoom * count / most), height: 18, rx: 3 }));
      bar.append(svg('text', { x: barRoom + 8, y: 34 }, formatNumber(count)));
      group.append(bar);
      picture.append(group);
    });
    return picture;
  }

  // The bar of the rule the filter shows is pressed, whichever way it was chosen.
  function markChosenBar() {
    var bars = chart.querySelectorAll('.bar');
    for (var k = 0; k < bars.length; ++k) {
      bars[k].setAttribute('aria-pressed', String(bars[k].getAttribute('data-rule') === ruleFilter.value));
    }
  }

  function filterByBar(event) {
    var bar = event.target.closest('.bar');
    if (!bar) return;
    if (event.type === 'keydown') {
      if (event.key !== 'Enter' && event.key !== ' ') return;
      event.preventDefault();
    }
    var chosen = bar.getAttribute('aria-pressed') !== 'true';
    ruleFilter.value = chosen ? bar.getAttribute('data-rule') : '';
    applyFilters();
    // The rows it chose come into view. The focus stays on the bar, where a second press
    // takes the choice back and Tab goes on to the next bar; taking the choice back leaves
    // the view at the chart, where the next one is made.
    if (chosen) linesHeading.scrollIntoView({ block: 'start' });
  }

  // ---- The table ---------------------------------------------------------------------

  // The table's columns, left to right: the header, how a row's cell is drawn, how two
  // rows compare when it is sorted by the column, and for a column of text, that text,
  // which the search looks in (a text column is drawn as its text); the class of its header
  // and cells, which sets its width. The pupil and the question only where the run has them.
  var collator = new Intl.Collator(['nn', 'nb'], { numeric: true });
  var allColumns = [
    {
      label: 'Linje',
      head: 'num',
      compare: function (a, b) { return result.entries[a].record - result.entries[b].record; },
      draw: function (cell, i) { cell.textContent = formatNumber(result.entries[i].record); }
    },
    {
      label: 'Elev',
      head: 'who',
      // As shown: with the names anonymised, a search for a name finds nothing.
      text: function (i) { return pupilName(result.pupils.of[i]); }
    },
    {
      label: 'Spørsmål',
      head: 'who',
      text: function (i) { return result.entries[i].question; }
    },
    {
      label: 'Brimt',
      head: 'wide',
      text: function (i) { return result.entries[i].text; },
      draw: function (cell, i) {
        cell.className = 'eq';
        // As in the field; a long line cut in the view only, around its place.
        BrimtShared.appendMarked(cell, result.entries[i].text, result.starts[i], result.ends[i], kShownUnits);
      }
    },
    {
      label: 'Melding',
      // In stage order, as the summary and the chart list them.
      compare: function (a, b) { return result.rules[a] - result.rules[b]; },
      draw: function (cell, i) { cell.append(ruleLink(result.rules[i])); }
    }
  ];
  var columns = null;   // those the table shows
  var searched = null;  // and of them, those of text
  var sortColumn = allColumns[0];
  var sortDown = false;

  allColumns.forEach(function (column) {
    if (!column.compare) {
      column.compare = function (a, b) { return collator.compare(column.text(a), column.text(b)); };
    }
    if (!column.draw) column.draw = function (cell, i) { cell.textContent = column.text(i); };
  });

  function header(column, text) {
    return make('th', { scope: 'col', class: column.head || '' }, text);
  }

  // The pupil and the question where the run `named` any.
  function setColumns(named) {
    columns = named ? allColumns : [allColumns[0]].concat(allColumns.slice(3));
    searched = columns.filter(function (column) { return column.text; });
    if (columns.indexOf(sortColumn) < 0) {
      sortColumn = allColumns[0];
      sortDown = false;
    }
    headerRow.textContent = '';
    columns.forEach(function (column, c) {
      var th = header(column);
      var button = make('button', { type: 'button', class: 'sort', 'data-column': c });
      button.append(column.label, make('span', { class: 'arrow', 'aria-hidden': 'true' }));
      th.append(button);
      headerRow.append(th);
    });
    showSort();
  }

  function showSort() {
    var headers = headerRow.cells;
    for (var c = 0; c < headers.length; ++c) {
      var sorted = columns[c] === sortColumn;
      if (sorted) headers[c].setAttribute('aria-sort', sortDown ? 'descending' : 'ascending');
      else headers[c].removeAttribute('aria-sort');
      headers[c].querySelector('.arrow').textContent = sorted ? (sortDown ? '▼' : '▲') : '';
    }
  }

  // Stable both ways: rows that compare equal keep the order of their lines.
  function sortRows() {
    var n = result.entries.length;
    order = new Int32Array(n);
    for (var i = 0; i < n; ++i) order[i] = i;
    if (sortColumn === allColumns[0] && !sortDown) return;
    var compare = sortColumn.compare;
    var direction = sortDown ? -1 : 1;
    order.sort(function (a, b) { return direction * compare(a, b) || a - b; });
  }

  function fillRuleFilter() {
    var kept = ruleFilter.value;
    ruleFilter.length = 1;
    occurred(result.counts).forEach(function (index) {
      if (index === rules.length) return;
      ruleFilter.add(new Option(index < rules.length ? ruleName(rules[index]) : noticeOf(index), index));
    });
    ruleFilter.value = kept;
    if (ruleFilter.selectedIndex < 0) ruleFilter.value = '';
  }

  function applyFilters() {
    if (!result) return;
    var rule = ruleFilter.value === '' ? -1 : Number(ruleFilter.value);
    // The question the chart is narrowed to narrows the table too, so that a bar's count is
    // the rows it chooses.
    var question = questionChoice.value === '' ? -1 : Number(questionChoice.value);
    var wrong = onlyWrong.checked;
    var query = search.value.trim() === '' ? '' : search.value.toLowerCase();
    var matches = function (i) {
      return searched.some(function (column) { return column.text(i).toLowerCase().indexOf(query) >= 0; });
    };
    var n = order.length;
    var indices = new Int32Array(n);
    var count = 0;
    for (var k = 0; k < n; ++k) {
      var i = order[k];
      var r = result.rules[i];
      if ((rule < 0 || r === rule) && (!wrong || r !== rules.length) && (!query || matches(i)) &&
          (question < 0 || result.questions.of[i] === question)) {
        indices[count++] = i;
      }
    }
    shown = indices.subarray(0, count);
    page = 0;
    markChosenBar();
    drawPage();
  }

  function drawPage() {
    var pages = Math.max(1, Math.ceil(shown.length / kPageSize));
    page = Math.min(Math.max(page, 0), pages - 1);
    var rows = document.createDocumentFragment();
    var last = Math.min(shown.length, (page + 1) * kPageSize);
    appendRows(rows, columns, shown.subarray(page * kPageSize, last));
    tableBody.textContent = '';
    tableBody.append(rows);
    pageText.textContent = shown.length === 0 ? 'Ingen linjer å vise.' :
      'Viser ' + formatNumber(page * kPageSize + 1) + '–' + formatNumber(last) + ' av ' +
      formatNumber(shown.length) + ' (side ' + formatNumber(page + 1) + ' av ' + formatNumber(pages) + ')';
    pageNumber.max = pages;
    pageNumber.value = page + 1;
    var focused = document.activeElement;
    previousPage.disabled = page === 0;
    nextPage.disabled = page >= pages - 1;
    // A pager button disabled under the focus, at the first or the last page, would drop the
    // focus to the start of the page: it goes to the other one.
    if (focused.disabled && (focused === previousPage || focused === nextPage)) {
      (focused === nextPage ? previousPage : nextPage).focus();
    }
  }

  function appendRows(parent, shownColumns, indices) {
    indices.forEach(function (i) {
      var row = document.createElement('tr');
      if (result.rules[i] === blank) row.className = 'blank-row';
      shownColumns.forEach(function (column) {
        var cell = row.insertCell();
        cell.className = column.head || '';
        column.draw(cell, i);
      });
      parent.append(row);
    });
  }

  // Every one of the rows given, neither sorted nor paged: a pupil's answers, the print.
  function plainTable(shownColumns, indices) {
    var table = make('table', { class: 'lines-table plain' });
    var head = table.createTHead().insertRow();
    shownColumns.forEach(function (column) { head.append(header(column, column.label)); });
    appendRows(table.createTBody(), shownColumns, indices);
    return table;
  }

  // ---- Pupils --------------------------------------------------------------------------
  // Anonymised, a pupil is «Elev 1», «Elev 2», … in the order the pupils first come, in
  // everything the page shows, exports, copies and prints; the names stay in the entries.

  function pupilName(k) {
    return k < 0 ? '' : anonymous.checked ? 'Elev ' + (k + 1) : result.pupils.names[k];
  }

  // A run may name thousands of pupils or questions, whose options the browser would lay out
  // at every change of the page (seconds, for 25,000): a list gets its options when it first
  // takes the focus, as a click or a Tab gives it.
  function fillChoice(select) {
    var kept = select.value;
    var options = document.createDocumentFragment();
    (select === pupilChoice ? result.pupils.names.map(function (name, k) { return pupilName(k); }) :
      result.questions.names).forEach(function (name, k) { options.append(new Option(name, k)); });
    select.length = 1;
    select.append(options);
    select.value = kept;
  }

  [pupilChoice, questionChoice].forEach(function (select) {
    on(select, 'focus', function () { if (select.length === 1) fillChoice(select); });
  });

  // A pupil's answers, each with its notice and its place marked, and the share of them
  // that is right.
  function pupilBlock(k) {
    var box = make('section');
    var mine = [];
    for (var i = 0; i < result.entries.length; ++i) if (result.pupils.of[i] === k) mine.push(i);
    box.append(make('h2', {}, pupilName(k)), make('p', {}, shareText(result.pupils.counts[k])),
      plainTable(allColumns.slice(2), mine));
    return box;
  }

  // One pupil chosen: the pupil's view in place of the class's.
  function showPupil() {
    var k = pupilChoice.value;
    pupilView.hidden = k === '';
    if (k !== '') pupilView.replaceChildren(pupilBack, pupilBlock(Number(k)));
  }

  // ---- Print ---------------------------------------------------------------------------
  // The class's report, every wrong line and then a page per pupil, built as printing starts
  // and taken away after it: the page holds a page of rows only, whatever the run's size.
  var kPrintWidth = 680;  // A4's width within the print's margins, in CSS pixels

  function buildReport() {
    if (!result) return;
    var wrong = [];
    for (var i = 0; i < result.entries.length; ++i) if (result.rules[i] !== rules.length) wrong.push(i);
    var picture = make('div', { class: 'chart' });
    picture.append(chartOf(result.counts, kPrintWidth));
    report.replaceChildren(make('h1', {}, document.title), share.cloneNode(true), picture,
      summary.cloneNode(true), make('h2', {}, 'Brimt med feil'), plainTable(columns, wrong));
    result.pupils.names.forEach(function (name, k) { report.append(pupilBlock(k)); });
  }

  // ---- Export --------------------------------------------------------------------------

  // A field that a spreadsheet would take for a formula starts with "'", which it shows as
  // text: an equation such as "=1+1" or "-x=3" stays what the pupil wrote.
  function guarded(text) {
    return /^[=+\-@\t\r]/.test(text) ? "'" + text : text;
  }

  // The rows shown, in the table's order, with `separator` between the fields: ";" for a
  // file, as a spreadsheet where the decimal sign is a comma reads it, a tab for the
  // clipboard, which a spreadsheet pastes as columns. A field is quoted only where it
  // holds the separator, a quote or a line break.
  function exportText(separator) {
    var special = new RegExp('["\r\n' + separator + ']');
    function field(value) {
      var text = guarded(String(value));
      return special.test(text) ? '"' + text.replace(/"/g, '""') + '"' : text;
    }
    var named = columns === allColumns;
    var out = [['linje'].concat(named ? ['elev', 'spørsmål'] : [],
      ['brimt', 'regel', 'melding', 'fyrste teikn', 'siste teikn']).join(separator)];
    for (var k = 0; k < shown.length; ++k) {
      var i = shown[k];
      var entry = result.entries[i];
      var rule = result.rules[i];
      // The place as brimt-check --tsv --where gives it; a blank, not checked, has none.
      var place = rule === blank ? ['', ''] : BrimtShared.columns(entry.text, result.starts[i], result.ends[i]);
      out.push([entry.record].concat(named ? [pupilName(result.pupils.of[i]), entry.question] : [],
        [entry.text, stageOf(rule), noticeOf(rule), place[0], place[1]]).map(field).join(separator));
    }
    return out.join('\r\n') + '\r\n';
  }

  // The source file's name without its extension, or "brimt-klasse" for typed or pasted
  // lines, and the day, so that the exports of several classes and days stand apart.
  function exportName() {
    var day = new Date();
    var two = function (n) { return (n < 10 ? '0' : '') + n; };
    return (result.source ? result.source.replace(/(.)\.[^.]*$/, '$1') + '-brimt-' : 'brimt-klasse-') +
      day.getFullYear() + '-' + two(day.getMonth() + 1) + '-' + two(day.getDate()) + '.csv';
  }

  on(exportLink, 'click', function (event) {
    if (!result) { event.preventDefault(); return; }
    if (exportUrl) URL.revokeObjectURL(exportUrl);
    // The byte order mark tells spreadsheet programs that the file is UTF-8.
    exportUrl = URL.createObjectURL(new Blob(['\uFEFF' + exportText(';')], { type: 'text/csv;charset=utf-8' }));
    exportLink.href = exportUrl;
    exportLink.download = exportName();
  });

  on(copyButton, 'click', function () {
    if (!result) return;
    var text = exportText('\t');
    var done = function () { copyStatus.textContent = 'Kopiert.'; };
    var fallback = function () {
      var area = document.createElement('textarea');
      area.value = text;
      document.body.append(area);
      area.select();
      var ok = document.execCommand('copy');
      area.remove();
      copyStatus.textContent = ok ? 'Kopiert.' : 'Nettlesaren ville ikkje kopiere.';
    };
    if (navigator.clipboard && navigator.clipboard.writeText) {
      navigator.clipboard.writeText(text).then(done, fallback);
    } else {
      fallback();
    }
  });

  // ---- Events --------------------------------------------------------------------------

  function open(file) {
    sourceName = file.name;
    openFile(file);
  }

  on(checkButton, 'click', runCheck);
  on(onlyWrong, 'change', applyFilters);
  on(ruleFilter, 'change', applyFilters);
  on(questionChoice, 'change', function () {
    drawChart();
    applyFilters();
  });
  on(grouped, 'change', drawSummary);
  on(pupilChoice, 'change', showPupil);
  on(pupilBack, 'click', function () {
    pupilChoice.value = '';
    showPupil();
    pupilChoice.focus();
  });
  // The switch is there only while results are.
  on(anonymous, 'change', function () {
    columnsBox.classList.toggle('anonymous', anonymous.checked);
    if (pupilChoice.length > 1) fillChoice(pupilChoice);
    showPupil();
    sortRows();
    applyFilters();
  });
  on(byId('print'), 'click', function () { window.print(); });
  on(window, 'beforeprint', buildReport);
  on(window, 'afterprint', function () { report.textContent = ''; });
  on(search, 'input', applyFilters);
  on(chart, 'click', filterByBar);
  on(chart, 'keydown', filterByBar);
  on(previousPage, 'click', function () { --page; drawPage(); });
  on(nextPage, 'click', function () { ++page; drawPage(); });
  on(pageNumber, 'change', function () {
    var wanted = Math.round(Number(pageNumber.value));
    // Beyond the last page, the last; nothing readable, the page as it was.
    if (wanted >= 1) page = wanted - 1;
    drawPage();
  });
  on(headerRow, 'click', function (event) {
    var button = event.target.closest('.sort');
    if (!button) return;
    var column = columns[Number(button.getAttribute('data-column'))];
    sortDown = column === sortColumn && !sortDown;
    sortColumn = column;
    showSort();
    if (!result) return;
    sortRows();
    applyFilters();
  });
  setColumns(false);
  // Edited, the text is no longer the file's.
  on(lines, 'input', function () { sourceName = null; });

  on(fileInput, 'change', function () {
    if (fileInput.files.length > 0) open(fileInput.files[0]);
    fileInput.value = '';
  });

  // A file dropped anywhere on the page opens as on the drop zone, where the browser would
  // leave the page for it; the whole page shows that it takes the drop. Dragged text stays
  // the browser's, for the text area.
  function carriesFiles(event) {
    return Array.prototype.indexOf.call(event.dataTransfer.types, 'Files') >= 0;
  }
  var dragDepth = 0;
  function dragging(on) {
    document.body.classList.toggle('dragging', on);
    if (!on) dragDepth = 0;
  }
  on(document, 'dragenter', function (event) {
    if (!carriesFiles(event)) return;
    ++dragDepth;
    dragging(true);
  });
  on(document, 'dragleave', function (event) {
    if (carriesFiles(event) && --dragDepth <= 0) dragging(false);
  });
  on(document, 'dragover', function (event) {
    if (!carriesFiles(event)) return;
    event.preventDefault();
    event.dataTransfer.dropEffect = 'copy';
    dragging(true);
  });
  on(document, 'drop', function (event) {
    if (!carriesFiles(event)) return;
    event.preventDefault();
    dragging(false);
    var files = event.dataTransfer.files;
    if (files.length > 0) open(files[0]);
  });

  var resizeTimer = 0;
  on(window, 'resize', function () {
    clearTimeout(resizeTimer);
    resizeTimer = setTimeout(function () { if (result) drawChart(); }, 150);
  });

  BrimtShared.keepOffline(byId('offline-status'));
})();
