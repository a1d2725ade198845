// The teacher's file for klasse.html: its rows as cells, whatever it came as (a text file, CSV,
// an .xlsx workbook or an .ods spreadsheet), then a guess at which columns name the pupil and
// which hold the answers, and the answers themselves as the class page checks them.
//   BrimtKlasseFil.read(bytes, name[, type])  a Promise of {cells, kind, encoding, note}, or
//                                              rejected with an Error whose message is Nynorsk
//   BrimtKlasseFil.propose(cells)             {header, pupil, answers, key}
//   BrimtKlasseFil.entries(cells, layout)     [{text, pupil, question, record}]
//   BrimtKlasseFil.lines(text)                text split as brimt-check reads standard input
// Spreadsheets are read with DOMParser, which a worker lacks: there only text and CSV read.
// DEFLATE is inflate.js's inflateRaw, loaded before this script.
'use strict';
var BrimtKlasseFil = (function () {
  // A real class's file is far smaller; these stop a hostile one before it takes the page.
  var kMaxPart = 100 << 20;    // bytes that one part of a ZIP may unpack to
  var kMaxCells = 4000000;     // cells of a sheet, empty ones between others counted
  var kScanRows = 500;         // rows whose cells propose() weighs

  var kDamaged = 'Fila er skadd, eller ikkje eit rekneark som sida kan lese.';
  var kLocked = 'Reknearket er verna med passord. Lagre det utan passord, og opne det på nytt.';
  var kNeither = 'Fila er ei ZIP-fil, men ikkje eit rekneark (.xlsx eller .ods).';
  var kNoSheet = 'Reknearket har ikkje noko ark med celler.';
  var kTooMany = 'Arket har fleire celler enn sida les (' + kMaxCells / 1e6 + ' millionar).';

  function fail(message) {
    var error = new Error(message);
    error.nynorsk = true;
    throw error;
  }

  // As brimt-check reads standard input: "\n" ends a line, one "\r" before it belongs to
  // the ending, and nothing after a last "\n" is a line.
  function lines(text) {
    if (text === '') return [];
    var parts = text.split('\n');
    var last = parts.length - 1;
    if (parts[last] === '') parts.pop();
    for (var i = 0; i < parts.length; ++i) {
      if (i < last && parts[i].charCodeAt(parts[i].length - 1) === 13) parts[i] = parts[i].slice(0, -1);
    }
    return parts;
  }

  // ---- Text ------------------------------------------------------------------------------

  // UTF-16 only with its byte order mark; UTF-8 when the bytes are that. Bytes that are not
  // are Windows-1252, as a spreadsheet on Windows saves CSV, when its letters beyond ASCII
  // stand alone: there they are lone bytes, which UTF-8 cannot read, while text that is
  // UTF-8 but for a damaged byte or two holds more good sequences than bad ones.
  function decode(bytes) {
    var encoding = bytes[0] === 0xff && bytes[1] === 0xfe ? 'utf-16le' :
      bytes[0] === 0xfe && bytes[1] === 0xff ? 'utf-16be' : 'utf-8';
    var text = new TextDecoder(encoding).decode(bytes);
    var note = '';
    var bad = encoding === 'utf-8' ? (text.match(/\uFFFD/g) || []).length : 0;
    if (bad > 0) {
      var good = (text.match(/[^\0-\x7F\uFFFD]/g) || []).length;
      if (bad > good) {
        encoding = 'windows-1252';
        text = new TextDecoder(encoding).decode(bytes);
        note = 'Fila er ikkje UTF-8 og er lesen som Windows-1252, slik rekneark på Windows ofte ' +
          'lagrar CSV: sjå etter at «·» og «ø» står rett.';
      } else {
        note = 'Fila er ikkje berre gyldig UTF-8: teikn som ikkje kunne lesast, står som «\uFFFD».';
      }
    }
    return { text: text, encoding: encoding, note: note };
  }

  // The separator is the one the first record uses: ";" (as spreadsheets write it where the
  // decimal sign is a comma), a tab, or ",".
  function separator(text) {
    var quoted = false;
    var found = {};
    for (var i = 0; i < text.length; ++i) {
      var c = text[i];
      if (c === '"') quoted = !quoted;
      else if (!quoted && (c === '\n' || c === '\r')) break;
      else if (!quoted) found[c] = true;
    }
    return found[';'] ? ';' : found['\t'] ? '\t' : ',';
  }

  // Quoted fields may hold the separator, line breaks and doubled quotes; what follows a
  // closing quote up to the separator stays with the field. A record ends with "\n", "\r\n"
  // or a lone "\r". A record without a filled field is a row with no cells.
  function csv(text) {
    var sep = separator(text);
    var rows = [];
    var n = text.length;
    for (var i = 0; i < n;) {
      var row = [];
      for (var more = true; more;) {
        var field = '';
        if (text[i] === '"') {
          for (++i;;) {
            var quote = text.indexOf('"', i);
            if (quote < 0) { field += text.slice(i); i = n; break; }
            field += text.slice(i, quote);
            i = quote + 1;
            if (text[i] !== '"') break;
            field += '"';
            ++i;
          }
        }
        var stop = i;
        while (stop < n && text[stop] !== sep && text[stop] !== '\n' && text[stop] !== '\r') ++stop;
        row.push(field + text.slice(i, stop));
        more = text[stop] === sep;
        i = stop + (text[stop] === '\r' && text[stop + 1] === '\n' ? 2 : 1);
      }
      rows.push(row.join('') ? row : []);
    }
    return rows;
  }

  // ---- ZIP -------------------------------------------------------------------------------

  function u16(b, at) { return b[at] | b[at + 1] << 8; }
  function u32(b, at) { return (u16(b, at) | u16(b, at + 2) << 16) >>> 0; }

  // The archive's entries by name, from its central directory, which also holds the sizes
  // that a data descriptor gives after a streamed entry. Names are only looked up, never
  // made into paths; of two entries with one name the first counts. No CRC: the inflater
  // wants the exact size, and damage that it misses mostly leaves XML the parser refuses.
  function zip(b) {
    var end = b.length - 22;
    while (end >= 0 && end > b.length - 65558 && u32(b, end) !== 0x06054b50) --end;
    if (end < 0 || u32(b, end) !== 0x06054b50) fail(kDamaged);
    var count = u16(b, end + 10);
    var at = u32(b, end + 16);
    var zip64 = function (field) {
      if (field === 0xffffffff) fail('Fila er ei ZIP64-fil, som sida ikkje les.');
    };
    zip64(count === 0xffff || end >= 20 && u32(b, end - 20) === 0x07064b50 ? 0xffffffff : at);
    var entries = new Map();
    for (; count > 0; --count) {
      if (u32(b, at) !== 0x02014b50) fail(kDamaged);
      var length = u16(b, at + 28);
      var name = new TextDecoder().decode(b.subarray(at + 46, at + 46 + length));
      if (!entries.has(name)) entries.set(name, at);
      at += 46 + length + u16(b, at + 30) + u16(b, at + 32);
    }
    var unpack = function (name) {
      var at = entries.get(name);
      if (at === undefined) return null;
      var size = u32(b, at + 20);
      var full = u32(b, at + 24);
      var local = u32(b, at + 42);
      [size, full, local].forEach(zip64);
      if (u16(b, at + 8) & 1) fail(kLocked);
      if (full > kMaxPart) {
        fail('Fila blir over ' + (kMaxPart >> 20) + ' MB når ho blir pakka ut, og så store filer les ikkje sida.');
      }
      if (u32(b, local) !== 0x04034b50) fail(kDamaged);
      var from = local + 30 + u16(b, local + 26) + u16(b, local + 28);
      var data = b.subarray(from, from + size);
      var method = u16(b, at + 10);
      if (data.length < size || method !== 8 && (method || size !== full)) fail(kDamaged);
      return method ? inflateRaw(data, full) : data;
    };
    unpack.has = function (name) { return entries.has(name); };
    return unpack;
  }

  // ---- Spreadsheets ----------------------------------------------------------------------

  function xml(bytes) {
    if (!bytes) fail(kDamaged);
    var text = decode(bytes).text;
    // Neither format has a DTD: one could only be there to expand entities.
    if (text.indexOf('<!DOCTYPE') >= 0) fail(kDamaged);
    var doc = new DOMParser().parseFromString(text, 'application/xml');
    if (doc.getElementsByTagName('parsererror').length) fail(kDamaged);
    return doc;
  }

  // By local name: prefixes are the writer's choice, and strict workbooks have namespaces of
  // their own.
  function all(node, name) { return node.getElementsByTagNameNS('*', name); }
  function attr(element, name) {
    for (var i = 0; i < element.attributes.length; ++i) {
      if (element.attributes[i].localName === name) return element.attributes[i].value;
    }
    return null;
  }
  function children(element, name) {
    var out = [];
    for (var c = element.firstElementChild; c; c = c.nextElementSibling) if (c.localName === name) out.push(c);
    return out;
  }

  // The cells as a grid: a row as wide as the widest, so that an answer left empty at the
  // end of a row is a cell too; rows without a filled cell are rows with no cells. Only
  // filled cells are put; the rest is counted against kMaxCells when the grid is made.
  function grid() {
    var rows = [];
    var filled = 0;
    return {
      put: function (r, c, text) {
        if (text === '') return;
        if (++filled > kMaxCells || r >= kMaxCells || c >= kMaxCells) fail(kTooMany);
        (rows[r] = rows[r] || [])[c] = text;
      },
      cells: function () {
        var width = 0;
        var used = 0;
        rows.forEach(function (row) { width = Math.max(width, row.length); ++used; });
        if (rows.length + used * width > kMaxCells) fail(kTooMany);
        var out = [];
        for (var r = 0; r < rows.length; ++r) {
          var row = [];
          for (var c = 0; rows[r] && c < width; ++c) row.push(rows[r][c] || '');
          out.push(row);
        }
        return out;
      }
    };
  }

  // A relationships part: the target of each id, and the first target of each type, resolved
  // within the archive as a name to look up.
  function relations(unpack, part) {
    var folder = part.replace(/[^/]*$/, '');
    var bytes = unpack(folder + '_rels/' + part.slice(folder.length) + '.rels');
    var out = Object.create(null);
    if (!bytes) return out;
    var list = all(xml(bytes), 'Relationship');
    for (var i = 0; i < list.length; ++i) {
      var target = attr(list[i], 'Target') || '';
      var path = [];
      (target[0] === '/' ? target : folder + target).split('/').forEach(function (step) {
        if (step === '..') path.pop();
        else if (step && step !== '.') path.push(step);
      });
      var type = (attr(list[i], 'Type') || '').replace(/.*\//, '');
      out[attr(list[i], 'Id')] = { type: type, name: path.join('/') };
      if (!out[type]) out[type] = path.join('/');
    }
    return out;
  }

  // The text of a string item or inline string: its runs, without the phonetic ones, and
  // the escapes _xHHHH_ that stand for characters XML cannot hold.
  function runs(item) {
    var out = '';
    var texts = item ? all(item, 't') : [];
    for (var i = 0; i < texts.length; ++i) {
      if (texts[i].parentNode.localName !== 'rPh') out += texts[i].textContent;
    }
    return out.replace(/_x([0-9A-Fa-f]{4})_/g, function (_, hex) { return String.fromCharCode(parseInt(hex, 16)); });
  }

  function xlsx(unpack) {
    var book = relations(unpack, '').officeDocument || 'xl/workbook.xml';
    if (!unpack.has(book)) fail(kNeither);
    var doc = xml(unpack(book));
    if (doc.documentElement.localName !== 'workbook') fail(kNeither);
    var links = relations(unpack, book);
    var sheets = all(doc, 'sheet');
    var sheet = null;
    for (var i = 0; i < sheets.length && !sheet; ++i) {
      var link = links[attr(sheets[i], 'id')];
      if (link && link.type === 'worksheet') sheet = link.name;
    }
    if (!sheet) fail(kNoSheet);
    var shared = links.sharedStrings ? unpack(links.sharedStrings) : null;
    var strings = shared ? Array.prototype.map.call(all(xml(shared), 'si'), runs) : [];
    var cells = grid();
    var rows = all(xml(unpack(sheet)), 'row');
    // The attributes r and t belong to no namespace, and getAttribute is the quick way to them.
    for (var r = 0, k = 0; k < rows.length; ++k, ++r) {
      r = Number(rows[k].getAttribute('r')) - 1 || r;
      for (var cell = rows[k].firstElementChild, c = 0; cell; cell = cell.nextElementSibling) {
        if (cell.localName !== 'c') continue;
        var letters = /^[A-Z]*/.exec(cell.getAttribute('r'))[0];
        for (var l = 0, n = 0; l < letters.length; ++l) n = 26 * n + letters.charCodeAt(l) - 64;
        c = n ? n - 1 : c;
        var type = cell.getAttribute('t');
        var value = '';
        var inline = null;
        for (var part = cell.firstElementChild; part; part = part.nextElementSibling) {
          if (part.localName === 'v') value = part.textContent;
          if (part.localName === 'is') inline = part;
        }
        cells.put(r, c++, type === 's' ? strings[Number(value)] || '' : type === 'inlineStr' ? runs(inline) :
          type === 'b' ? (value === '1' ? 'SANN' : value && 'USANN') : value);
      }
    }
    return cells.cells();
  }

  // A paragraph's text with its white space collapsed as the format says: runs of spaces,
  // tabs and line breaks are one space, and none at the start or the end; text:s, text:tab
  // and text:line-break are the spaces, tabs and breaks that stay.
  function paragraph(p) {
    var out = '';
    var pending = false;  // a space that is kept if more text follows
    var after = true;     // at the start, or after white space
    (function walk(node) {
      for (var n = node.firstChild; n; n = n.nextSibling) {
        if (n.nodeType === 3 || n.nodeType === 4) {
          var text = n.data.replace(/[ \t\r\n]+/g, ' ');
          if (text[0] === ' ' && (after || pending)) text = text.slice(1);
          if (!text) continue;
          if (pending) out += ' ';
          pending = text[text.length - 1] === ' ';
          out += pending ? text.slice(0, -1) : text;
          after = pending;
        } else if (n.nodeType === 1) {
          var name = n.localName;
          var kept = name === 's' ? ' '.repeat(Math.min(Number(attr(n, 'c')) || 1, 1000)) :
            name === 'tab' ? '\t' : name === 'line-break' ? '\n' : null;
          if (kept !== null) {
            out += (pending ? ' ' : '') + kept;
            pending = false;
            after = true;
          } else if (name !== 'note' && name !== 'annotation') {
            walk(n);
          }
        }
      }
    })(p);
    return out;
  }

  function repeats(element, name) {
    return Math.max(1, Number(attr(element, name)) || 1);
  }

  // The first table; a covered cell (under a merged one) is an empty cell in its place.
  // Repeated rows and cells count only where something filled follows them, so that the
  // million empty rows a sheet may end with cost nothing.
  function ods(unpack) {
    var manifest = unpack('META-INF/manifest.xml');
    if (manifest && decode(manifest).text.indexOf('encryption-data') >= 0) fail(kLocked);
    var spreadsheet = all(xml(unpack('content.xml')), 'spreadsheet')[0];
    if (!spreadsheet) fail(kNeither);
    var table = all(spreadsheet, 'table')[0];
    if (!table) fail(kNoSheet);
    var cells = grid();
    var rows = all(table, 'table-row');
    for (var r = 0, k = 0; k < rows.length; ++k) {
      var filled = [];
      var c = 0;
      for (var cell = rows[k].firstElementChild; cell; cell = cell.nextElementSibling) {
        var name = cell.localName;
        if (name !== 'table-cell' && name !== 'covered-table-cell') continue;
        var times = repeats(cell, 'number-columns-repeated');
        var text = name === 'covered-table-cell' ? '' : children(cell, 'p').map(paragraph).join('\n');
        if (text && filled.length + times > kMaxCells) fail(kTooMany);
        if (text) for (var t = 0; t < times; ++t) filled.push([c + t, text]);
        c += times;
      }
      times = repeats(rows[k], 'number-rows-repeated');
      for (t = 0; t < times && filled.length; ++t, ++r) {
        for (var i = 0; i < filled.length; ++i) cells.put(r, filled[i][0], filled[i][1]);
      }
      if (!filled.length) r += times;
    }
    return cells.cells();
  }

  function readNow(bytes, name, type) {
    var magic = u32(bytes, 0);
    if (magic === 0x04034b50 || magic === 0x06054b50) {
      var unpack = zip(bytes);
      var kind = unpack.has('content.xml') ? 'ods' : 'xlsx';
      return { cells: kind === 'ods' ? ods(unpack) : xlsx(unpack), kind: kind, encoding: 'utf-8', note: '' };
    }
    if (magic === 0xe011cfd0) {
      // A compound file: an encrypted workbook is one, and so is the old binary format.
      var text = new TextDecoder('latin1').decode(bytes);
      fail(text.indexOf('E\0n\0c\0r\0y\0p\0t\0i\0o\0n\0I\0n\0f\0o') >= 0 ? kLocked :
        'Fila er i eit eldre format for rekneark. Lagre ho som .xlsx, .ods eller CSV.');
    }
    var read = decode(bytes);
    var isCsv = /\.[ct]sv$/i.test(name) || /csv|tab-separated/.test(type);
    read.kind = isCsv ? 'csv' : 'tekst';
    read.cells = isCsv ? csv(read.text) : lines(read.text).map(function (line) { return [line]; });
    delete read.text;
    return read;
  }

  function read(buffer, name, type) {
    return new Promise(function (resolve) {
      resolve(readNow(new Uint8Array(buffer), name || '', type || ''));
    }).catch(function (error) {
      throw error && error.nynorsk ? error : new Error(kDamaged);
    });
  }

  // ---- Columns ---------------------------------------------------------------------------

  // Headers that name the pupil, in the order a name is shown («Fornamn Etternamn»); a name
  // in one column; an e-mail address where nothing better is there. Norwegian headers in
  // both written forms, and «Elev» or «Student» as a teacher heads a column of names.
  var kFirst = /^(first ?name|given name|fornamn|fornavn)$/;
  var kLast = /^(last ?name|surname|family name|etternamn|etternavn)$/;
  var kName = /^(name|full name|namn|navn|fullt? na[mv]n|elev|student)$/;
  var kMail = /^(e-?mail|e-?post)/;
  // The answers of a quiz's responses report («Response 2», «Svar 2»), and of a report whose
  // question columns are headed «<question id>: <question text>».
  var kResponse = /^(response|svar) *(\d+)$/;
  var kAnalysis = /^\d+: *\S/;
  // The header of a list of equations.
  var kList = /^(brimt(et)?|likning(a|ar)?|ligning(en|er)?|svar(et)?|answers?|responses?)$/;

  function norm(text) { return (text || '').trim().replace(/\s+/g, ' ').toLowerCase(); }

  // A pupil's equation: digits with "=" or the unknown; an address is none.
  function equationLike(text) { return /\d/.test(text) && /[=xX]/.test(text) && !/@/.test(text); }
  // A header in words (a question's text) rather than an equation.
  function prose(text) { return /\p{L}{4}|[?:]\s*$/u.test(text); }

  function propose(cells) {
    var head = (cells[0] || []).map(norm);
    var width = cells.reduce(function (w, row) { return Math.max(w, row.length); }, 0);
    var find = function (pattern) { return head.findIndex(function (h) { return pattern.test(h); }); };
    var matching = function (pattern) {
      return head.map(function (h, i) { return pattern.test(h) ? i : -1; }).filter(function (i) { return i >= 0; });
    };
    var first = find(kFirst);
    var last = find(kLast);
    var name = find(kName);
    var mail = find(kMail);
    var pupil = first >= 0 && last >= 0 ? [first, last] :
      [name, first, last, mail].filter(function (i) { return i >= 0; }).slice(0, 1);
    var answers = matching(kResponse);
    if (!answers.length) answers = matching(kAnalysis);
    var known = answers.length || pupil.length || find(kList) >= 0;

    // How much each column's cells look like equations, below the first row.
    var body = cells.slice(cells.length > 1 ? 1 : 0, kScanRows);
    var scores = [];
    for (var c = 0; c < width; ++c) {
      var filled = 0;
      var like = 0;
      body.forEach(function (row) {
        if (!row[c]) return;
        ++filled;
        if (equationLike(row[c])) ++like;
      });
      scores.push(pupil.indexOf(c) >= 0 || c === mail ? -1 : filled ? like / filled : 0);
    }
    var best = scores.indexOf(Math.max.apply(null, scores.concat(0)));
    var top = (cells[0] || [])[best] || '';
    var header = cells.length > 1 && (!!known || scores[best] >= 0.5 && (!equationLike(top) || prose(top)));
    if (!answers.length) {
      // Several questions side by side only under a header that says so; else the one
      // column most like equations.
      answers = header ? scores.map(function (s, i) { return s >= 0.5 ? i : -1; }).filter(function (i) { return i >= 0; }) : [];
      if (!answers.length && best >= 0) answers = [best];
    }
    var key = header ? (cells[0] || []).join('\u001f') : '';
    for (var hash = 0x811c9dc5, i = 0; i < key.length; ++i) hash = Math.imul(hash ^ key.charCodeAt(i), 0x1000193);
    return { header: header, pupil: header ? pupil : [], answers: answers,
      key: width + (header ? '-' + (hash >>> 0).toString(36) : '') };
  }

  // The question of an answer column: a responses report may say it in «Question N», row by
  // row, beside «Response N»; else the column's header.
  function entries(cells, layout) {
    var head = layout.header && cells[0] || [];
    var questions = layout.answers.map(function (c) {
      var m = kResponse.exec(norm(head[c]));
      var label = m && new RegExp('^(question|spørsmål) *' + m[2] + '$');
      return label ? head.findIndex(function (h) { return label.test(norm(h)); }) : -1;
    });
    var out = [];
    for (var r = layout.header ? 1 : 0; r < cells.length; ++r) {
      var row = cells[r];
      if (!layout.answers.some(function (c) { return c < row.length; })) continue;
      var pupil = layout.pupil.map(function (c) { return (row[c] || '').trim(); }).filter(Boolean).join(' ');
      layout.answers.forEach(function (c, k) {
        out.push({ text: row[c] || '', pupil: pupil, question: row[questions[k]] || head[c] || '', record: r + 1 });
      });
    }
    return out;
  }

  return { read: read, propose: propose, entries: entries, lines: lines };
})();
