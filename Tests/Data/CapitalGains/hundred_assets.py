#!/usr/bin/env python3
"""The hundred assets of CGTHundredAssetsTest, worked out from the capital gains rules alone.

This script does not use the program: it makes the same 100 assets as the test (make_asset and
elements below follow EnterAsset and Elements of Tests/CapitalGains/CGTHundredAssetsTest.cpp
line for line), works each one through the one-asset calculation (cost bases, indexation,
percentage disposed, days not exempt, the gain of each method and the loss), puts the stored
results of every asset into the choice table, lets the table make every choice and apply the
losses, checks the table and builds the CGT schedule. It writes HundredAssets.txt beside itself:
one line an asset, the table's check, and the schedule's labels, each a name and a whole figure.

Money is worked in exact decimals (fractions), never floats; "round" is half to even, the
schedule's sums truncate toward zero, its discount is half rounded up.

    python3 hundred_assets.py        # rewrites HundredAssets.txt
"""

from datetime import date, timedelta
from fractions import Fraction
import math
import os

MARKER = Fraction(11, 10000)  # an entered zero
SEPT_21_1999 = date(1999, 9, 21)


def F(text):
    """A cost element's amount text as an exact number: a plain decimal number; anything else (a
    blank, or an amount written with a thousands separator) cannot be read and counts as 0."""
    try:
        return Fraction(text.strip())
    except ValueError:
        return Fraction(0)


def rnd(x):
    """Round to a whole number, halves to even."""
    return Fraction(round(Fraction(x)))


def trunc(x):
    return Fraction(math.trunc(x))


def add_years(d, years):
    try:
        return d.replace(year=d.year + years)
    except ValueError:  # 29 February
        return d.replace(year=d.year + years, day=28)


# --- the assets -----------------------------------------------------------------------------

ELEMENTS = ["1", "1D", "2A", "2B", "3A", "3B", "4", "5", "6C", "6R"]  # element code by index
TYPES = ["SN", "RA", "A", "P", "ON", "C", "RN", "U", "OA", "SA"]


def elements(n, base):
    """Asset n's cost elements: (code, date incurred, amount text, excluded text)."""
    rows = []
    for e in range(2 + n % 9):
        code = (n + 3 * e) % 10
        incurred = base - timedelta(days=30) if (n + e) % 7 == 0 else base + timedelta(days=40 * e + n % 50)
        dollars = 2000 + 37 * n if code == 0 else 50 + 13 * n + 7 * e
        amount = "%d.%02d" % (dollars, (n * 17 + e * 29) % 100)
        if (n + e) % 11 == 0:  # written with a thousands separator
            amount = "%d,%03d.50" % (dollars * 10 // 1000, dollars * 10 % 1000)
        if code in (8, 9) and n % 2:
            amount = "-" + amount
        excluded = "%d.25" % (5 + e) if (n + e) % 4 == 0 else ""
        rows.append((ELEMENTS[code], incurred, amount, excluded))
    return rows


def make_asset(n):
    a = {"n": n, "name": "Asset %d" % n, "type": TYPES[n % 10]}
    a["acquired"] = date(2009, 3, 1 + n % 28) if n % 10 == 9 else date(1985 + n % 24, 1 + n % 12, 1 + n % 28)
    a["event"] = date(2010, 1 + n % 6, 1 + (n * 7) % 28) if n % 3 == 0 else date(2009, 7 + n % 6, 1 + (n * 7) % 28)
    a["proceeds"] = Fraction(300) + Fraction(n, 2) if n % 5 == 0 else Fraction(9000) + Fraction(21137, 100) * n
    a["percent"] = Fraction(25 + n % 50) if n % 8 == 3 else Fraction(0)
    a["days"] = (100 + n, 400 + n) if n % 13 == 4 else (0, 0)
    a["brought"] = None  # (date 729, 734 indexed, 735 non-indexed, 736 reduced)
    a["adjusted"] = None  # (date 1151, 1152 non-indexed, 1153 indexed, 1154 reduced)
    if n % 9 == 5:
        a["brought"] = (date(2001, 7, 1), Fraction(1500 + n), Fraction(14005, 10) + n, Fraction(1300 + n))
    elif n % 11 == 6:
        a["adjusted"] = (add_years(a["acquired"], 1), Fraction(1200 + n), Fraction(125075, 100) + n, Fraction(1100 + n))
    a["rollover_acquired"] = date(1997, 5, 10) if n % 17 == 7 else None  # field 730
    a["no_discount"] = n % 19 == 8  # field 741
    a["after_1145"] = n % 23 == 9  # field 727
    a["elements"] = elements(n, a["acquired"])
    return a


# --- the one-asset calculation --------------------------------------------------------------

CPI = {
    1985: (0, 0, 71.3, 72.7), 1986: (74.4, 75.6, 77.6, 79.8), 1987: (81.4, 82.6, 84.0, 85.5),
    1988: (87.0, 88.5, 90.2, 92.0), 1989: (92.9, 95.2, 97.4, 99.2), 1990: (100.9, 102.5, 103.3, 106.0),
    1991: (105.8, 106.0, 106.6, 107.6), 1992: (107.6, 107.3, 107.4, 107.9), 1993: (108.9, 109.3, 109.8, 110.0),
    1994: (110.4, 111.2, 111.9, 112.8), 1995: (114.7, 116.2, 117.6, 118.5), 1996: (119.0, 119.8, 120.1, 120.3),
    1997: (120.5, 120.2, 119.7, 120.0), 1998: (120.3, 121.0, 121.3, 121.9), 1999: (121.8, 122.3, 123.4, 124.1),
}


def cpi(d):
    if d.year < 1985:
        return Fraction("71.3")
    if d.year > 1999:
        return Fraction("123.4")
    q = (d.month + 2) // 3
    if d.year == 1999 and q > 3:
        q = 3
    return Fraction(str(CPI[d.year][q - 1]))


def factor(event_cpi, c):
    """The indexation factor: at least 1, to three decimals (half away from zero)."""
    f = max(event_cpi / c, Fraction(1))
    return Fraction(math.floor(f * 1000 + Fraction(1, 2)), 1000)


def calculate(a):
    """Part of the worksheet a person can check: cost bases, the gain of each method, the loss."""
    base = a["rollover_acquired"] or a["acquired"]
    event = a["event"]
    r = {}
    # Brought-forward cost bases.
    cb_date, ib, nb, rb = None, Fraction(0), Fraction(0), Fraction(0)
    if a["adjusted"]:
        cb_date, nb, ib, rb = a["adjusted"]
    elif a["brought"]:
        d729, ib, nb, rb = a["brought"]
        cb_date = a["acquired"] if d729 < a["acquired"] else d729
    # Which methods are open.
    index_closed = (base > SEPT_21_1999 and not a["rollover_acquired"]) or (
        a["after_1145"] and not a["rollover_acquired"]) or bool(
        a["rollover_acquired"] and a["rollover_acquired"] > SEPT_21_1999)
    discount_closed = event < SEPT_21_1999 or a["no_discount"]
    event_cpi = cpi(event)
    years = event.year - base.year - (1 if (event.month, event.day) <= (base.month, base.day) else 0)
    held = years > 0
    # Columns 4 (net, not indexed), 9 (indexed), 11 (reduced) of the CGT worksheet.
    col4, col9, col11 = [], [], []
    if cb_date:
        f = factor(event_cpi, cpi(cb_date) or event_cpi) if held else Fraction(1)
        col9.append(rnd(ib * f))
        col4.append(nb)
        col11.append(rb)
    adj1 = adj2 = adj3 = Fraction(0)
    charge = None  # the third adjustment as a balancing charge of this run set it
    ec_indexed = ec_nonindexed = ec_reduced = Fraction(0)
    for code, incurred, amount, excluded in a["elements"]:
        if a["adjusted"]:
            if not incurred > a["adjusted"][0]:
                continue
        elif incurred < base:
            continue
        A, X = F(amount), F(excluded)
        if code == "3A":
            col4.append(A - X)
            col9.append(A - X)
        elif code == "6C":
            if adj1 == 0:
                adj1 = adj2 = rnd(A - X)
        elif code == "3B":
            if adj3 == 0:
                adj3 = charge = rnd(A - X)
        elif code == "6R":
            if adj3 == 0 or charge is not None:
                adj3 = rnd(adj3 + A - X)
                charge = None
        else:
            N = rnd(A - X)
            I = rnd(N * factor(event_cpi, cpi(incurred) or event_cpi))
            col4.append(N)
            col9.append(I)
            col11.append(A - X)
            if code == "2B":
                ec_nonindexed = rnd(ec_nonindexed + N)
                ec_indexed += I
                ec_reduced += A - X
    # Cost bases (less the entered-zero non-assessable adjustment, which rounds away).
    cb1 = rnd(rnd(sum(col4, Fraction(0)) + adj1) - MARKER)
    cb2 = rnd(rnd(sum(col9, Fraction(0)) + adj2) - MARKER)
    cb3 = rnd(rnd(sum(col11, Fraction(0)) + adj3) - MARKER)
    p = a["percent"]
    if p not in (0, 100):
        cb_indexed = rnd(ec_indexed + p * (cb2 - ec_indexed) / 100)
        cb_discount = rnd(ec_nonindexed + p * (cb1 - ec_nonindexed) / 100)
        cb_loss = rnd(ec_reduced + p * (cb3 - ec_reduced) / 100)
    else:
        cb_indexed, cb_discount, cb_loss = cb2, cb1, cb3
    proceeds = rnd(a["proceeds"])

    def gain(x):
        return x if x >= 1 else MARKER

    indexed, discount, other = gain(rnd(proceeds - cb_indexed)), gain(rnd(proceeds - cb_discount)), gain(
        rnd(proceeds - cb_discount))
    loss = rnd(cb_loss - proceeds)
    loss = MARKER if loss == 0 else loss
    dne, total = a["days"]
    if dne >= 1 and total >= 1:
        indexed, discount, other, loss = (rnd(dne * v / total) for v in (indexed, discount, other, loss))
    if loss > 0 and a["type"] == "P":
        loss = MARKER
    if not held:
        index_closed = discount_closed = True
    r.update(years=years, cost_indexed=cb_indexed, cost_discount=cb_discount, reduced=cb_loss, proceeds=proceeds,
             indexed=indexed, discount=discount, other=other, loss=loss, index_closed=index_closed,
             discount_closed=discount_closed)
    # What the summary of calculations keeps: a closed method's gain is 0; the other gain only when
    # both are closed and there is no loss; a negative loss is 0.
    r["kept_indexed"] = Fraction(0) if index_closed else indexed
    r["kept_discount"] = Fraction(0) if discount_closed else discount
    r["kept_other"] = other if index_closed and discount_closed and not loss > MARKER else Fraction(0)
    r["kept_loss"] = Fraction(0) if loss < 0 else loss
    return r


# --- the choice table -----------------------------------------------------------------------

N_TYPES = {"UN", "SN", "RN", "ON", "P", "FN"}
ACTIVE = {"UA", "SA", "RA", "OA", "G", "FA"}


def fixed0(x):
    return "%10.0f" % x


class Row:
    def __init__(self, **kw):
        self.cells = [""] * 22
        for k, v in kw.items():
            self.cells[int(k[1:])] = v


def num(text):
    t = text.strip().replace(",", "")
    return Fraction(t) if t else Fraction(0)


NUMBER_COLUMNS = {3, 4, 7, 8, 12, 13, 14, 15, 16, 17, 18, 20}


def sort_rows(rows, columns):
    """Stable ascending sort on the listed columns; an empty cell goes after a filled one."""

    def greater(a, b, col):
        x, y = a.cells[col], b.cells[col]
        if col in NUMBER_COLUMNS:
            ex, ey = not x.strip(), not y.strip()
        else:
            ex, ey = x == "", y == ""
        if ey:
            return False
        if ex:
            return True
        if col in NUMBER_COLUMNS:
            return num(x) > num(y)
        return x.upper() > y.upper()

    def cmp_greater(a, b):
        for col in columns:
            if greater(a, b, col):
                return True
            if greater(b, a, col):
                return False
        return False

    changed = True
    while changed:
        changed = False
        for i in range(len(rows) - 1):
            if cmp_greater(rows[i], rows[i + 1]):
                rows[i], rows[i + 1] = rows[i + 1], rows[i]
                changed = True


class Table:
    def __init__(self, rows, prior_collectable, prior_other):
        self.rows = rows
        self.prior_c, self.prior_o = prior_collectable, prior_other
        self.cur_c = sum((num(r.cells[8]) for r in rows if r.cells[8].strip() and r.cells[2].strip() == "A"), Fraction(0))
        self.cur_o = sum((num(r.cells[8]) for r in rows if r.cells[8].strip() and r.cells[2].strip() != "A"), Fraction(0))

    def applied(self, col):
        return trunc(sum((num(r.cells[col]) for r in self.rows), Fraction(0)))

    def remaining(self):
        return (self.cur_c + self.prior_c - self.applied(12), self.cur_o + self.prior_o - self.applied(14))

    @staticmethod
    def read(r):
        c = r.cells
        v = {k: rnd(num(c[i])) for k, i in (("C", 12), ("X", 14), ("T", 15), ("I", 3), ("D", 4), ("O", 7), ("L", 8))}
        v["type"] = c[2].strip() or "Z"
        v["choice"] = c[5] or "No"
        v["method"] = c[6] or "None"
        v["deferred"] = c[10] == "Yes" or c[11] == "Yes"
        return v

    @staticmethod
    def text(x):
        return str(x.numerator) if x.denominator == 1 else str(float(x))

    def collectable_pass(self):
        def take(r, G):
            R = self.remaining()[0]
            if G > 0:
                if R >= G:
                    r.cells[12] = self.text(G)
                elif 0 < R < G:
                    r.cells[12] = self.text(R)

        def each(test, act):
            for r in self.rows:
                v = self.read(r)
                if v["deferred"] or v["type"] != "A":
                    continue
                if test(v):
                    act(r, v)

        each(lambda v: v["choice"] == "No" or v["method"] == "Indexed", lambda r, v: take(r, v["I"]))
        each(lambda v: v["choice"] == "No", lambda r, v: take(r, v["O"]))
        sort_rows(self.rows, [2, 20])

        def choose(r, v):
            R = self.remaining()[0]
            I, D = v["I"], v["D"]
            if R >= I:
                r.cells[6], r.cells[12] = "Indexed", self.text(I)
            elif (D - R) / 2 > I - R:
                r.cells[6], r.cells[12] = "Indexed", self.text(R)
            else:
                r.cells[6], r.cells[12] = "Discount", self.text(R)

        each(lambda v: v["choice"] == "Yes" and v["method"] == "None" and v["I"] > 0 and v["D"] > 0, choose)
        each(lambda v: v["choice"] == "No" or v["method"] == "Discount", lambda r, v: take(r, v["D"]))
        sort_rows(self.rows, [17, 18, 19])

    def other_pass(self):
        def rule_m(r, v, G, discount):
            R, C = self.remaining()[1], v["C"]
            if G <= 0:
                return
            if R >= G or R + C >= G:
                r.cells[14] = self.text(G - C)
            elif R > 0:
                r.cells[14] = self.text(R - C if discount else R)

        def rule_ch(r, v):
            if not (v["choice"] == "Yes" and v["method"] == "None" and v["I"] > 0 and v["D"] > 0):
                return
            R, C, I, D = self.remaining()[1], v["C"], v["I"], v["D"]
            if R >= I:
                r.cells[6], r.cells[14] = "Indexed", self.text(I - C)
            elif (D - R) / 2 > I - R:
                r.cells[6], r.cells[14] = "Indexed", self.text(R - C)
            else:
                r.cells[6], r.cells[14] = "Discount", self.text(R)

        def rule_k(r, v, G):
            R, C = self.remaining()[1], v["C"]
            if G <= 0:
                return
            r.cells[14] = self.text(R if G - C > R else G - C)

        def each(types, test, act):
            for r in self.rows:
                v = self.read(r)
                if v["deferred"] or v["type"] not in types:
                    continue
                if test(v):
                    act(r, v)

        no_or_ind = lambda v: v["choice"] == "No" or v["method"] == "Indexed"
        no = lambda v: v["choice"] == "No"
        no_or_dis = lambda v: v["choice"] == "No" or v["method"] == "Discount"
        always = lambda v: True
        n_plus = N_TYPES | {"TN"}
        each(N_TYPES, no_or_ind, lambda r, v: rule_m(r, v, v["I"], False))
        each(n_plus, no, lambda r, v: rule_m(r, v, v["O"], False))
        sort_rows(self.rows, [2, 20])
        each(N_TYPES, always, rule_ch)
        each(n_plus, no_or_dis, lambda r, v: rule_m(r, v, v["D"], True))
        sort_rows(self.rows, [17, 18, 19])
        each(ACTIVE, no_or_ind, lambda r, v: rule_m(r, v, v["I"], False))
        each(ACTIVE, no, lambda r, v: rule_m(r, v, v["O"], False))
        sort_rows(self.rows, [2, 20])
        each(ACTIVE, always, rule_ch)
        each(ACTIVE, no_or_dis, lambda r, v: rule_m(r, v, v["D"], True))
        sort_rows(self.rows, [17, 18, 19])
        each({"A"}, no_or_ind, lambda r, v: rule_k(r, v, v["I"]))
        each({"A"}, no, lambda r, v: rule_k(r, v, v["O"]))
        sort_rows(self.rows, [2, 20])
        each({"A"}, no_or_dis, lambda r, v: rule_k(r, v, v["D"]))

    def choose_remaining(self):
        for r in self.rows:
            v = self.read(r)
            if v["choice"] == "Yes" and v["method"] == "None":
                r.cells[6] = "Indexed" if v["D"] / 2 > v["I"] else "Discount"

    def net_gains(self):
        for r in self.rows:
            v = self.read(r)
            L = v["C"] + v["X"] + v["T"]
            net = None
            if v["deferred"]:
                r.cells[12] = r.cells[14] = r.cells[15] = ""
                r.cells[16] = "0"
                continue
            if v["choice"] == "No":
                net = v["I"] - L if v["I"] > 0 else (v["D"] - L) / 2 if v["D"] > 0 else v["O"] - L if v["O"] > 0 else None
            elif v["choice"] == "Yes":
                net = {"Indexed": v["I"] - L, "Discount": (v["D"] - L) / 2}.get(v["method"])
            if net is not None:
                r.cells[16] = "0" if net == 0 else "%10.2f" % net
                r.net = net

    def make_all_choices(self):
        for r in self.rows:
            for c in (12, 13, 14, 15):
                r.cells[c] = ""
        self.collectable_pass()
        self.other_pass()
        self.choose_remaining()
        self.net_gains()
        sort_rows(self.rows, [8, 21, 1])

    def check(self):
        col_net = sum((num(r.cells[16]) for r in self.rows if r.cells[16].strip() and r.cells[2].strip() == "A"), Fraction(0))
        oth_net = sum((num(r.cells[16]) for r in self.rows if r.cells[16].strip() and r.cells[2].strip() != "A"), Fraction(0))
        for i, r in enumerate(self.rows, 1):
            v = self.read(r)
            if v["choice"] == "Yes" and v["method"] not in ("Indexed", "Discount"):
                return i, "You must choose the method you wish to use."
            if r.cells[16].strip() and num(r.cells[16]) < -MARKER:
                return i, "A loss applied cannot result in a negative gain."
        rc, ro = self.remaining()
        if rc > MARKER and col_net > MARKER:
            return 1, "Collectable losses must be applied until available collectable gains are exhausted."
        if ro > MARKER and (oth_net > MARKER or col_net > MARKER):
            return 1, "Losses must be applied until available gains are exhausted."
        if self.cur_c + self.prior_c < self.applied(12):
            return 1, "Collectable losses applied cannot be more than available."
        if self.cur_o + self.prior_o < self.applied(14):
            return 1, "Other losses applied cannot be more than available."
        return 0, ""


def disposal_row(a, r, kind, number):
    """The table row of an asset's disposal, from what the summary of calculations kept."""
    row = Row()
    c = row.cells
    c[0] = {451: "Shares", 454: "Real estate", 455: "Personal use", 456: "Other assets"}[kind]
    c[1] = a["name"] + " - Disposal"
    c[2] = a["type"]
    I, D, O, L = r["kept_indexed"], r["kept_discount"], r["kept_other"], r["kept_loss"]
    if I > 0:
        c[3] = fixed0(I)
    if D > 0:
        c[4] = fixed0(D)
    if I >= MARKER and D >= MARKER and (I > MARKER or D > MARKER):
        c[20] = "%10.5f" % (I / D * 100)
        c[5] = "Yes"
    else:
        c[5] = "No"
    if O > 0:
        c[7] = fixed0(O)
    if L > 0:
        c[8] = fixed0(L)
    c[9] = "No"
    c[17], c[18], c[19] = str(kind), str(number), "C"
    t = a["type"]
    if t in {"UN", "SN", "RN", "A", "P", "ON", "FN"}:
        c[21] = "1" if c[5] == "Yes" else "3"
    elif t in {"UA", "SA", "RA", "G", "OA", "FA"}:
        c[21] = "2" if c[5] == "Yes" else "4"
    row.asset = a["n"]
    return row


# --- the schedule ---------------------------------------------------------------------------

GROUPS = {  # type: (index, discount, other, loss, active)
    "SN": (711, 712, 713, 735, False), "UN": (711, 712, 713, 735, False),
    "FN": (1173, 1171, 1167, 1169, False), "RN": (714, 715, 716, 736, False),
    "ON": (717, 718, 719, 737, False), "P": (717, 718, 719, 737, False), "A": (720, 721, 722, 737, False),
    "SA": (723, 724, 725, 735, True), "UA": (723, 724, 725, 735, True), "FA": (1168, 1172, 1170, 1169, True),
    "RA": (726, 727, 728, 736, True), "G": (729, 730, 731, 737, True), "OA": (729, 730, 731, 737, True),
}


def schedule(table):
    f = {k: Fraction(0) for k in list(range(711, 750)) + list(range(1100, 1134)) + [1167, 1168, 1169, 1170, 1171,
                                                                                 1172, 1173, 1174, 1175, 1176]}
    applied = {m: {"C": Fraction(0), "X": Fraction(0), "T": Fraction(0)} for m in range(3)}
    after = {(active, m): Fraction(0) for active in (False, True) for m in range(3)}
    for r in table.rows:
        v = table.read(r)
        if v["deferred"]:
            continue
        g = GROUPS.get(v["type"])
        method = None
        if v["choice"] == "No":
            if v["L"] > 0:
                if g:
                    f[g[3]] += trunc(v["L"])
            elif v["I"] > 0:
                method = 0
            elif v["D"] > 0:
                method = 1
            elif v["O"] > 0:
                method = 2
        elif v["choice"] == "Yes":
            if v["L"] > 0:
                if g:
                    f[g[3]] += trunc(v["L"])
            else:
                method = {"Indexed": 0, "Discount": 1}.get(v["method"])
        if method is None:
            continue
        G = (v["I"], v["D"], v["O"])[method]
        if g:
            f[g[method]] += trunc(G)
            after[(g[4], method)] += trunc(G - v["C"] - v["X"] - v["T"])
        for k in "CXT":
            if v[k] > 0:
                applied[method][k] += trunc(v[k])
    index_total = sum(f[k] for k in (711, 1173, 714, 717, 720, 723, 1168, 726, 729))
    discount_total = sum(f[k] for k in (712, 1171, 715, 718, 721, 1174, 724, 1172, 727, 730))
    other_total = sum(f[k] for k in (713, 1167, 716, 719, 722, 1175, 725, 1170, 728, 731))
    f[738] = sum(f[k] for k in (735, 1169, 736, 737, 1176))

    def split(kind, current):
        parts, used = [], Fraction(0)
        for m in range(3):
            amount = applied[m][kind]
            if m == 0:
                cur = min(amount, current)
            elif used + amount >= current:
                cur = current - used
            else:
                cur = amount
            parts.append((cur, amount - cur))
            used += cur
        return parts

    col_split = table.applied(12)
    oth_split = table.applied(14)
    cur_c_applied = min(col_split, table.cur_c)
    cur_o_applied = min(oth_split, table.cur_o)
    for m, fld in enumerate((720, 721, 722)):
        f[fld] -= applied[m]["C"]
    f[732] = index_total - applied[0]["C"]
    f[733] = discount_total - applied[1]["C"]
    f[734] = other_total - applied[2]["C"]
    for m, (cur, prior) in enumerate(split("X", cur_o_applied)):
        f[739 + m], f[743 + m] = cur, prior
    f[742] = f[739] + f[740] + f[741]
    f[746] = f[743] + f[744] + f[745]
    for m in range(3):
        f[747 + m] = applied[m]["T"]
    f[1100] = f[747] + f[748] + f[749]
    f[1101], f[1102], f[1103], f[1104] = f[739] + f[743], f[740] + f[744], f[741] + f[745], f[742] + f[746]
    for m in range(3):
        f[1105 + m] = after[(False, m)]
        f[1108 + m] = after[(True, m)]
        f[1111 + m] = f[1105 + m] + f[1108 + m]
    total_gains = f[732] + f[733] + f[734]
    f[1114] = Fraction(math.ceil(f[1106] / 2))
    f[1115] = Fraction(math.ceil(f[1109] / 2))
    # Unapplied losses of the table.
    if col_split > table.cur_c:
        unapplied_c = trunc(table.prior_c - (col_split - table.cur_c))
    else:
        unapplied_c = trunc(table.prior_c) + trunc(table.cur_c - col_split)
    if oth_split > table.cur_o:
        unapplied_o = trunc(table.prior_o - (oth_split - table.cur_o))
    else:
        unapplied_o = trunc(table.prior_o) + trunc(table.cur_o - oth_split)
    f[1132], f[1133] = unapplied_c, unapplied_o
    f[1125] = f[1116] + f[1119] + f[1122]
    f[1126] = f[1114] + f[1115] + f[1117] + f[1120] + f[1123]
    f[1127] = f[1118] + f[1121] + f[1124]
    f[1128], f[1129], f[1130] = f[1111] - f[1125], f[1112] - f[1126], f[1113] - f[1127]
    f[1131] = f[1128] + f[1129] + f[1130]
    labels = {"H 169": total_gains, "A 174": f[1131], "V 175": f[1132] + f[1133]}
    return f, labels


# --- the whole pass -------------------------------------------------------------------------


def kind_of(t):
    return 451 if t.startswith("S") else 454 if t.startswith("R") else 455 if t in ("A", "P") else 1869


def work():
    assets = [make_asset(n) for n in range(1, 101)]
    results = {a["n"]: calculate(a) for a in assets}
    numbers, placed = {}, []
    for a in assets:
        kind = kind_of(a["type"])
        numbers[kind] = numbers.get(kind, 0) + 1
        placed.append((a, kind, numbers[kind]))
    # The other assets go into the asset register, the last worksheet first.
    others = [p for p in placed if p[1] == 1869]
    entry = {p[2]: e for e, p in enumerate(reversed(others), 1)}
    rows = []
    for kind in (451, 454, 455, 456):
        if kind == 456:
            mine = sorted(((a, 456, entry[w]) for a, k, w in others), key=lambda p: p[2])
        else:
            mine = [p for p in placed if p[1] == kind]
        rows += [disposal_row(a, results[a["n"]], k, w) for a, k, w in mine]
    table = Table(rows, Fraction(3000), Fraction(25000))
    sort_rows(table.rows, [8, 21, 1])
    table.make_all_choices()
    check = table.check()
    fields, labels = schedule(table)
    return assets, results, table, check, fields, labels


def fmt(x):
    if x == MARKER:
        return "0z"  # an entered zero
    assert x.denominator == 1 or (x * 100).denominator == 1, x
    return str(x.numerator) if x.denominator == 1 else "%.2f" % x


COLUMNS = ["asset", "type", "acquired", "event", "years", "cost-indexed", "cost-discount", "reduced", "proceeds",
           "indexed", "discount", "other", "loss", "method", "collectable-applied", "other-applied", "net"]
WIDTHS = [5, 4, 10, 10, 5, 12, 13, 7, 8, 7, 8, 5, 5, 8, 19, 13, 7]


def main():
    assets, results, table, check, fields, labels = work()
    by_asset = {r.asset: r for r in table.rows}
    out = ["# The hundred assets of CGTHundredAssetsTest worked out by hundred_assets.py from the capital",
           "# gains rules, not by the program; run the script to write this file again.",
           "# Per asset: the rounded cost base of each method (cost-indexed, cost-discount, reduced) and",
           "# proceeds; the gain of each method and the loss as the summary of calculations keeps them (a",
           "# method that is closed keeps 0; 0z is an entered zero); then the choice table's method, the",
           "# losses it applied to the gain and the net gain (after losses, the discount halved).",
           "columns " + " ".join(c.rjust(w) for c, w in zip(COLUMNS, WIDTHS))]
    for a in assets:
        r, row = results[a["n"]], by_asset[a["n"]]
        v = Table.read(row)
        values = [str(a["n"]), a["type"], a["acquired"].strftime("%d/%m/%Y"), a["event"].strftime("%d/%m/%Y"),
                  str(r["years"])] + [fmt(r[k]) for k in ("cost_indexed", "cost_discount", "reduced", "proceeds",
                                                          "kept_indexed", "kept_discount", "kept_other",
                                                          "kept_loss")] + [
                     row.cells[6] or "-", fmt(v["C"]), fmt(v["X"]), fmt(getattr(row, "net", Fraction(0)))]
        out.append("asset   " + " ".join(x.rjust(w) for x, w in zip(values, WIDTHS)))
    out.append("# The choice table's check after every choice is made: the failing row (0: none) and message.")
    out.append(("check %d %s" % check).rstrip())
    out.append("# The CGT schedule worksheet's labels, by field.")
    for k in sorted(fields):
        out.append("schedule %d %s" % (k, fmt(fields[k])))
    out.append("# The return's labels: 18H total current year capital gains, 18A net capital gain, 18V losses")
    out.append("# carried forward.")
    for k, v in labels.items():
        out.append("label %s %s" % (k.split()[1], fmt(v)))
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "HundredAssets.txt")
    with open(path, "w") as fh:
        fh.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
