// klasse.html: many equations at once. The rules live only in the checker
// (brimt-checker.js), the loop that checks many texts in brimt-shared.js, the reading of a
// file in klasse-fil.js; this file takes the lines typed, or the answers in the columns of
// a file that the teacher chose, has each checked (in a worker where the browser allows
// one, else in slices on this thread) and shows the verdicts as a table, a chart and a
// summary, with CSV export.
'use strict';
(function () {
  var kPageSize = 200;        // table rows shown at once
  var kShownUnits = 120;      // the longest stretch of an equation a table cell shows
  var kSliceMs = 12;          // checking on this thread yields this often
  var kHereSlice = 4096;      // and checks at most this many lines at once, the size of its arrays
  var kBarHeight = 46;        // one row of the chart, in pixels

  var lines = document.getElementById('lines');
  var dropZone = document.getElementById('drop-zone');
  var fileInput = document.getElementById('file');
  var fileStatus = document.getElementById('file-status');
  var checkButton = document.getElementById('check');
  var progressBox = document.getElementById('progress-box');
  var progress = document.getElementById('progress');
  var progressText = document.getElementById('progress-text');
  var results = document.getElementById('results');
  var share = document.getElementById('share');
  var chart = document.getElementById('chart');
  var summaryBody = document.querySelector('#summary tbody');
  var summaryTotal = document.getElementById('summary-total');
  var onlyWrong = document.getElementById('only-wrong');
  var ruleFilter = document.getElementById('rule-filter');
  var tableBody = document.querySelector('#lines-table tbody');
  var pageText = document.getElementById('page-text');
  var previousPage = document.getElementById('previous-page');
  var nextPage = document.getElementById('next-page');
  var exportLink = document.getElementById('export-csv');
  var copyButton = document.getElementById('copy');
  var copyStatus = document.getElementById('copy-status');

  var checker = BrimtChecker();
  // The rule notices in stage order (checker.rules()); index rules.length stands for
  // "Brimtet er rett.", and the indices after it for the rows of lines without a verdict
  // (failureLines), as brimt-check --summary lists them.
  var rules = null;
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
  var result = null;    // the last complete run
  var shown = null;     // indices of the lines that pass the filters
  var page = 0;
  var exportUrl = null;

  function formatNumber(n) {
    return n.toLocaleString('nn-NO');
  }

  // ---- The file's columns --------------------------------------------------------------
  // An opened file's cells (BrimtKlasseFil), shown as a table of its columns, each with a
  // choice of «Svar», «Namn» or «Ikkje med»; the teacher's choice is kept in localStorage
  // under the key of the file's header, for the next file with the same one.
  var kColumnsKey = 'brimt-klasse-kolonnar:';
  var columnsBox = document.getElementById('columns');
  var hasHeader = document.getElementById('has-header');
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
      var name = document.createElement('th');
      name.scope = 'row';
      name.id = 'kolonne-' + c;
      name.textContent = head[c] || 'Kolonne ' + (c + 1);
      row.append(name);
      row.insertCell().textContent = first[c] || '';
      var choice = document.createElement('select');
      choice.id = 'rolle-' + c;
      choice.setAttribute('aria-labelledby', name.id);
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

  columnsBox.addEventListener('change', function (event) {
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
  lines.addEventListener('input', function () {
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

  function runCheck() {
    if (checkButton.hasAttribute('aria-disabled')) return;
    var texts = inputTexts();
    var run = ++runNumber;
    performance.clearMarks('klasse-start');
    performance.clearMarks('klasse-done');
    performance.mark('klasse-start');
    setRunning(true);
    copyStatus.textContent = '';
    var n = texts.length;
    var state = {
      texts: texts,
      rules: new Int16Array(n),
      starts: new Int32Array(n),
      ends: new Int32Array(n)
    };
    var ruleOfId = [];
    var done = 0;
    showProgress(0, n);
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
        for (var i = 0; i < ids.length; ++i) state.rules[slice.from + i] = ruleOfId[ids[i]];
        state.starts.set(slice.starts, slice.from);
        state.ends.set(slice.ends, slice.from);
        done += ids.length;
        showProgress(done, n);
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
      if (n === 0) { handlers.onDone(); return; }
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

  function finish(run, state) {
    if (run !== runNumber) return;
    var counts = new Int32Array(rules.length + 1 + failureLines.length);
    for (var i = 0; i < state.rules.length; ++i) ++counts[state.rules[i]];
    state.counts = counts;
    result = state;
    setRunning(false);
    progressBox.hidden = true;
    if (exportUrl) { URL.revokeObjectURL(exportUrl); exportUrl = null; }
    results.hidden = false;
    if (state.texts.length === 0) {
      fileStatus.textContent = 'Det er ingen brimt å tilsjå.';
    }
    drawSummary();
    drawChart();
    fillRuleFilter();
    applyFilters();
    // Table and chart are in the page; the mark after the next paint ends the run's time.
    requestAnimationFrame(function () {
      setTimeout(function () {
        performance.mark('klasse-done');
        performance.measure('klasse-check', 'klasse-start', 'klasse-done');
      }, 0);
    });
  }

  // ---- Summary and chart ---------------------------------------------------------------

  function noticeOf(index) {
    if (index < rules.length) return rules[index].notice;
    return index === rules.length ? correctText : failureLines[index - rules.length - 1];
  }

  // A rule's notice links to its explanation; success and a failure have none.
  function ruleLink(index) {
    if (index >= rules.length) {
      var plain = document.createElement('span');
      plain.textContent = noticeOf(index);
      return plain;
    }
    var link = document.createElement('a');
    link.href = 'reglar.html#' + rules[index].anchor;
    link.textContent = rules[index].notice;
    return link;
  }

  // As brimt-check --tsv gives it: 0 for success, "-" for a line without a verdict.
  function stageOf(index) {
    if (index < rules.length) return rules[index].stage;
    return index === rules.length ? 0 : '-';
  }

  // Every notice that occurred, in the order of brimt-check --summary.
  function occurred() {
    var list = [];
    for (var i = 0; i < result.counts.length; ++i) if (result.counts[i] > 0) list.push(i);
    return list;
  }

  function drawSummary() {
    summaryBody.textContent = '';
    occurred().forEach(function (index) {
      var row = summaryBody.insertRow();
      row.insertCell().textContent = stageOf(index);
      row.insertCell().append(ruleLink(index));
      row.insertCell().textContent = formatNumber(result.counts[index]);
    });
    summaryTotal.textContent = formatNumber(result.texts.length);
    var total = result.texts.length;
    var correct = result.counts[rules.length];
    share.textContent = total === 0 ? '' : 'Rette brimt: ' + formatNumber(correct) + ' av ' +
      formatNumber(total) + ' (' + Math.round(100 * correct / total) + ' %).';
  }

  var svgNs = 'http://www.w3.org/2000/svg';
  function svg(name, attributes, text) {
    var element = document.createElementNS(svgNs, name);
    for (var key in attributes) element.setAttribute(key, attributes[key]);
    if (text !== undefined) element.textContent = text;
    return element;
  }

  // A notice with its rule's number, as a teacher looks it up on reglar.html.
  function ruleName(rule) {
    return 'Regel ' + rule.stage + ': ' + rule.notice;
  }

  function shortened(text, characters) {
    return text.length <= characters ? text : text.slice(0, characters - 1) + '…';
  }

  // Above, the share of correct lines; below, one bar per rule notice that occurred, in
  // stage order, the longest for the rule broken most often. A click on a bar filters the table;
  // the notice above it links to its explanation.
  function drawChart() {
    chart.textContent = '';
    var total = result.texts.length;
    if (total === 0) return;
    var broken = occurred().filter(function (index) { return index < rules.length; });
    var most = broken.reduce(function (m, index) { return Math.max(m, result.counts[index]); }, 1);
    var width = Math.max(chart.clientWidth, 280);
    var barRoom = width - 80;
    var characters = Math.floor(width / 7.2);
    var height = kBarHeight * (broken.length + 1) + 4;
    var picture = svg('svg', {
      width: width, height: height, viewBox: '0 0 ' + width + ' ' + height, role: 'group',
      'aria-label': 'Kor mange brimt som bryt kvar regel'
    });
    var correct = result.counts[rules.length];
    var top = svg('g', { class: 'share-bar', transform: 'translate(0 0)' });
    top.append(svg('text', { x: 0, y: 14 }, 'Rette brimt'));
    top.append(svg('rect', { class: 'track', x: 0, y: 20, width: barRoom, height: 18, rx: 3 }));
    top.append(svg('rect', { class: 'correct', x: 0, y: 20, width: barRoom * correct / total,
      height: 18, rx: 3 }));
    top.append(svg('text', { x: barRoom + 8, y: 34 }, Math.round(100 * correct / total) + ' %'));
    picture.append(top);
    broken.forEach(function (index, row) {
      var rule = rules[index];
      var count = result.counts[index];
      var group = svg('g', { transform: 'translate(0 ' + kBarHeight * (row + 1) + ')' });
      var label = svg('a', { href: 'reglar.html#' + rule.anchor });
      label.append(svg('text', { x: 0, y: 14 }, shortened(ruleName(rule),
        characters)));
      label.firstChild.append(svg('title', {}, rule.notice));
      group.append(label);
      // The name starts with the count the bar shows, so that speech input finds it by that.
      var bar = svg('g', {
        class: 'bar', tabindex: 0, role: 'button', 'data-rule': index,
        'aria-label': formatNumber(count) + ' brimt: vis berre linjene med «' + rule.notice + '»'
      });
      bar.append(svg('rect', { class: 'track', x: 0, y: 20, width: barRoom, height: 18, rx: 3 }));
      bar.append(svg('rect', { class: 'broken', x: 0, y: 20,
        width: Math.max(2, barRoom * count / most), height: 18, rx: 3 }));
      bar.append(svg('text', { x: barRoom + 8, y: 34 }, formatNumber(count)));
      group.append(bar);
      picture.append(group);
    });
    chart.append(picture);
  }

  function filterByBar(event) {
    var bar = event.target.closest('.bar');
    if (!bar) return;
    if (event.type === 'keydown') {
      if (event.key !== 'Enter' && event.key !== ' ') return;
      event.preventDefault();
    }
    ruleFilter.value = bar.getAttribute('data-rule');
    applyFilters();
  }

  // ---- The table ---------------------------------------------------------------------

  function fillRuleFilter() {
    var kept = ruleFilter.value;
    ruleFilter.length = 1;
    occurred().forEach(function (index) {
      if (index === rules.length) return;
      var option = document.createElement('option');
      option.value = index;
      option.textContent = index < rules.length ? ruleName(rules[index]) : noticeOf(index);
      ruleFilter.append(option);
    });
    ruleFilter.value = kept;
    if (ruleFilter.selectedIndex < 0) ruleFilter.value = '';
  }

  function applyFilters() {
    if (!result) return;
    var rule = ruleFilter.value === '' ? -1 : Number(ruleFilter.value);
    var wrong = onlyWrong.checked;
    var n = result.texts.length;
    var indices = new Int32Array(n);
    var count = 0;
    for (var i = 0; i < n; ++i) {
      var r = result.rules[i];
      if ((rule < 0 || r === rule) && (!wrong || r !== rules.length)) indices[count++] = i;
    }
    shown = indices.subarray(0, count);
    page = 0;
    drawPage();
  }

  function drawPage() {
    var pages = Math.max(1, Math.ceil(shown.length / kPageSize));
    page = Math.min(Math.max(page, 0), pages - 1);
    var rows = document.createDocumentFragment();
    var last = Math.min(shown.length, (page + 1) * kPageSize);
    for (var k = page * kPageSize; k < last; ++k) {
      var i = shown[k];
      var row = document.createElement('tr');
      row.insertCell().textContent = i + 1;
      var cell = row.insertCell();
      cell.className = 'eq';
      // As in the field; a long line cut in the view only, around its place.
      BrimtShared.appendMarked(cell, result.texts[i], result.starts[i], result.ends[i], kShownUnits);
      row.insertCell().append(ruleLink(result.rules[i]));
      rows.append(row);
    }
    tableBody.textContent = '';
    tableBody.append(rows);
    pageText.textContent = shown.length === 0 ? 'Ingen linjer å vise.' :
      'Linje ' + formatNumber(page * kPageSize + 1) + '–' + formatNumber(last) + ' av ' +
      formatNumber(shown.length) + ' (side ' + (page + 1) + ' av ' + pages + ')';
    var focused = document.activeElement;
    previousPage.disabled = page === 0;
    nextPage.disabled = page >= pages - 1;
    // A pager button disabled under the focus, at the first or the last page, would drop the
    // focus to the start of the page: it goes to the other one.
    if (focused.disabled && (focused === previousPage || focused === nextPage)) {
      (focused === nextPage ? previousPage : nextPage).focus();
    }
  }

  // ---- Export --------------------------------------------------------------------------

  function csvField(text) {
    return '"' + text.replace(/"/g, '""') + '"';
  }

  function csvText() {
    var out = ['linje,brimt,regel,melding,fyrste teikn,siste teikn\r\n'];
    for (var i = 0; i < result.texts.length; ++i) {
      var text = result.texts[i];
      var rule = result.rules[i];
      // The place as brimt-check --tsv --where gives it.
      var place = BrimtShared.columns(text, result.starts[i], result.ends[i]);
      out.push((i + 1) + ',' + csvField(text) + ',' + stageOf(rule) + ',' + csvField(noticeOf(rule)) +
        ',' + place[0] + ',' + place[1] + '\r\n');
    }
    return out.join('');
  }

  exportLink.addEventListener('click', function (event) {
    if (!result) { event.preventDefault(); return; }
    if (!exportUrl) {
      // The byte order mark tells spreadsheet programs that the file is UTF-8.
      exportUrl = URL.createObjectURL(new Blob(['\uFEFF' + csvText()], { type: 'text/csv;charset=utf-8' }));
    }
    exportLink.href = exportUrl;
  });

  copyButton.addEventListener('click', function () {
    if (!result) return;
    var text = csvText();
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

  checkButton.addEventListener('click', runCheck);
  onlyWrong.addEventListener('change', applyFilters);
  ruleFilter.addEventListener('change', applyFilters);
  chart.addEventListener('click', filterByBar);
  chart.addEventListener('keydown', filterByBar);
  previousPage.addEventListener('click', function () { --page; drawPage(); });
  nextPage.addEventListener('click', function () { ++page; drawPage(); });

  fileInput.addEventListener('change', function () {
    if (fileInput.files.length > 0) openFile(fileInput.files[0]);
    fileInput.value = '';
  });
  dropZone.addEventListener('dragover', function (event) {
    event.preventDefault();
    dropZone.classList.add('dragging');
  });
  dropZone.addEventListener('dragleave', function () { dropZone.classList.remove('dragging'); });
  dropZone.addEventListener('drop', function (event) {
    event.preventDefault();
    dropZone.classList.remove('dragging');
    var files = event.dataTransfer.files;
    if (files.length > 0) openFile(files[0]);
  });

  var resizeTimer = 0;
  window.addEventListener('resize', function () {
    clearTimeout(resizeTimer);
    resizeTimer = setTimeout(function () { if (result) drawChart(); }, 150);
  });

  BrimtShared.keepOffline(document.getElementById('offline-status'));
})();
