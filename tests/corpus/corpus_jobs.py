"""The corpus jobs: generated from fixed seeds, written as the program's own list, rack, type,
edge-type, profile and option files (or comma lists), so that they exercise every cutting mode
and speed, circles and profiles, rack offcuts, sheet sizes with costs and priorities, material
types, breaking sizes, blades and trims, and a slice of the classic bin-packing instances."""

from dataclasses import dataclass, field
from pathlib import Path

HERE = Path(__file__).resolve().parent
ROOT = HERE.parent.parent


# --------------------------------------------------------------------------------------------
# Random numbers: the 32-bit Mersenne Twister and the standard library's uniform integer
# distribution (g++ 12), so that the jobs of the whole-job benchmark (bench/optimizer) can be
# made here part for part, and every other job is independent of Python's own generator.


class MersenneTwister:
    def __init__(self, seed):
        self.state = [seed & 0xFFFFFFFF]
        for i in range(1, 624):
            previous = self.state[-1]
            self.state.append((1812433253 * (previous ^ (previous >> 30)) + i) & 0xFFFFFFFF)
        self.index = 624

    def _twist(self):
        s = self.state
        for i in range(624):
            y = (s[i] & 0x80000000) | (s[(i + 1) % 624] & 0x7FFFFFFF)
            s[i] = s[(i + 397) % 624] ^ (y >> 1) ^ (0x9908B0DF if y & 1 else 0)
        self.index = 0

    def next(self):
        if self.index >= 624:
            self._twist()
        y = self.state[self.index]
        self.index += 1
        y ^= y >> 11
        y ^= (y << 7) & 0x9D2C5680
        y ^= (y << 15) & 0xEFC60000
        y ^= y >> 18
        return y

    def uniform(self, low, high):
        """An integer in [low, high], drawn as std::uniform_int_distribution draws it."""
        span = high - low + 1
        product = self.next() * span
        if product & 0xFFFFFFFF < span:
            threshold = (-span & 0xFFFFFFFF) % span
            while product & 0xFFFFFFFF < threshold:
                product = self.next() * span
        return low + (product >> 32)

    def pick(self, items):
        return items[self.uniform(0, len(items) - 1)]


# --------------------------------------------------------------------------------------------
# The program's files.


def ini(sections):
    """INI text from [(section, [(key, value), ...]), ...]."""
    lines = []
    for name, keys in sections:
        lines.append(f"[{name}]")
        lines.extend(f"{key}={value}" for key, value in keys)
    return "\n".join(lines) + "\n"


@dataclass
class Sheet:
    label: str
    type: str
    length: str
    width: str
    qty: int
    cost: str = "0"
    priority: int = 0
    comment: str = ""


@dataclass
class Part:
    label: str
    type: str
    length: str
    width: str
    qty: int
    max_qty: int = -1  # the quantity when negative
    rotate: str = "R"
    shape: str = "R"
    edge: str = "N/A"
    comment: str = ""


@dataclass
class Profile:
    label: str
    type: str
    shape: str
    parameters: list
    qty: int
    max_qty: int = -1
    rotatable: bool = True
    comment: str = ""


def sheet_file(sheets):
    return ini(
        (f"SHEET{i + 1}", [("LABEL", s.label), ("TYPE", s.type), ("LENGTH", s.length),
                           ("WIDTH", s.width), ("QTY", s.qty), ("COST", s.cost),
                           ("PRIORITY", s.priority), ("COMMENT", s.comment)])
        for i, s in enumerate(sheets))


def part_file(parts):
    return ini(
        (f"PART{i + 1}", [("LABEL", p.label), ("TYPE", p.type), ("LENGTH", p.length),
                          ("WIDTH", p.width), ("ROTATE", p.rotate), ("QTY", p.qty),
                          ("MAXQTY", p.qty if p.max_qty < 0 else p.max_qty), ("SHAPE", p.shape),
                          ("BGTYPE", p.edge), ("COMMENT", p.comment)])
        for i, p in enumerate(parts))


def comma_sheets(sheets):
    return "".join(f"{s.label},{s.type},{s.length},{s.width},{s.qty},{s.cost},{s.priority},"
                   f"{s.comment}\n" for s in sheets)


def comma_parts(parts):
    return "".join(f"{p.label},{p.type},{p.length},{p.width},{p.rotate},{p.qty},"
                   f"{'' if p.max_qty < 0 else p.max_qty},{p.shape},"
                   f"{'' if p.edge == 'N/A' else p.edge},{p.comment}\n" for p in parts)


def rack_file(offcuts, slots):
    sections = [("HEAD", [("NUMBER", slots)])]
    for i in range(slots):
        s = offcuts[i] if i < len(offcuts) else Sheet("", "", "", "", 0, "", "", "")
        filled = i < len(offcuts)
        sections.append((f"SLOT{i}", [("LABEL", s.label), ("TYPE", s.type), ("LENGTH", s.length),
                                      ("WIDTH", s.width), ("COST", s.cost if filled else ""),
                                      ("PRIORITY", s.priority if filled else ""),
                                      ("COMMENT", s.comment)]))
    return ini(sections)


def profile_file(profiles):
    sections = [("STR", [("CN", len(profiles))])]
    for i, p in enumerate(profiles):
        parameters = p.parameters + [""] * (6 - len(p.parameters))
        sections.append((f"STR{i}TZ", [("N", p.shape)] +
                         [(f"P{k + 1}", v) for k, v in enumerate(parameters)] + [("DX", 0)]))
        sections.append((f"STR{i}", [("L", p.label), ("Q", p.qty),
                                     ("MQ", p.qty if p.max_qty < 0 else p.max_qty),
                                     ("C", p.comment), ("T", p.type),
                                     ("R", 1 if p.rotatable else 0)]))
    return ini(sections)


def type_file(types):
    """[(name, ticked), ...]"""
    sections = [("HEAD", [("NUMBER", len(types))])]
    sections += [(f"TYPE{i}", [("STRING", name), ("CHECK", 1 if ticked else 0)])
                 for i, (name, ticked) in enumerate(types)]
    return ini(sections)


def edge_file(edges):
    """[(label, (GT, GB, GL, GR), (BT, BB, BL, BR)), ...]"""
    sections = [("EDGETYPECOUNT", [("COUNT", len(edges))])]
    for i, (label, grind, band) in enumerate(edges):
        keys = [("LABEL", label)]
        keys += list(zip(("GT", "GB", "GL", "GR"), grind))
        keys += list(zip(("BT", "BB", "BL", "BR"), band))
        sections.append((f"EDGETYPE{i}", keys))
    return ini(sections)


BASE_OPTIONS = [
    ("PARTS_IN_LAYOUT", "0"), ("PRINTING_COMMENT", "1"), ("BLADE_WIDTH", "4"), ("OVERCUT", "0"),
    ("WHICH_CORNER", "1"), ("FAST_OPTIMIZE", "T"), ("COST_OPTIMIZE", "F"), ("GUILLOTINE", "1"),
    ("ORDER_OPTIMIZE", "F"), ("MEASURE", "mm"), ("MIN_OFFCUT_SIZE", "0"), ("LENGTH_EDGE", "10"),
    ("WIDTH_EDGE", "10"), ("SCRAP_LEN1", "300"), ("SCRAP_LEN2", "200"), ("DEPARTABLE_SIZE", "0"),
    ("OFFCUT_LEN_ROTATABLE", "1"), ("Z_AXIS", "1"), ("DRILL_DEPTH", "-0.02"),
    ("SAFETY_HEIGTH", "0.02"), ("MATERIAL_TYPE", "0"), ("PROJECT_TITLE", "Corpus job"),
    ("CheckBoxDisableOffcutsRack", "1"), ("CheckBoxDisablePartsRack", "1"),
    ("OFFCUTS_PREFIX", "Scrap_"), ("LAYOUTS_SHOW_OFFCUT", "0"), ("TRACK_OPTIMIZE_SPEED", "0"),
    ("GCODE_XY_SPEED", "70000"), ("GCODE_Z_SPEED", "70"), ("GCODE_N", "3"),
    ("DXF_FONT_SIZE", "4.0"), ("REPORT_RAW_PANELS", "1"), ("REPORT_PARTS", "1"),
    ("G_CODE_COMMEND_SIGNAL", "!"), ("G_CODE_PREFIX_STRINGS", ""), ("G_CODE_SUFFIX_STRINGS", ""),
]

MODES = {"nested": "0", "guillotine": "1", "rolling": "2"}


def option_file(mode, speed, **changes):
    keys = dict(BASE_OPTIONS)
    keys["GUILLOTINE"] = MODES[mode]
    keys["TRACK_OPTIMIZE_SPEED"] = str(speed)
    for key, value in changes.items():
        assert key in keys, key
        keys[key] = str(value)
    return ini([("OPTION", list(keys.items()))])


# --------------------------------------------------------------------------------------------
# The jobs.


@dataclass
class Job:
    name: str
    tier: str  # "fast": the test suite; "full": the bench script; "bench": the speed table only
    files: dict  # file name -> text, in the job's folder
    switches: list  # the switches before -auto:yes -hide:yes and the outputs
    program_files: dict = field(default_factory=dict)  # file name -> text, in the program folder
    update: bool = False  # also "-update:yes": the updated lists and racks are outputs


def list_job(name, tier, mode, speed, sheets, parts, profiles=(), offcuts=(), types=None,
             edges=None, departsize=None, comma=False, update=False, **options):
    """A job of sheets and parts in list files (comma text with `comma`), in its folder."""
    files = {}
    if comma:
        files["sheets.txt"], files["parts.txt"] = comma_sheets(sheets), comma_parts(parts)
        switches = ["-sheet:sheets.txt", "-part:parts.txt"]
    else:
        files["job.sht"], files["job.prt"] = sheet_file(sheets), part_file(parts)
        switches = ["-sht:job.sht", "-prt:job.prt"]
    if profiles:
        files["job.apt"] = profile_file(list(profiles))
        switches.append("-apt:job.apt")
    program_files = {}
    if offcuts:
        program_files["default_offcut.rck"] = rack_file(list(offcuts), len(offcuts) + 3)
        options.setdefault("CheckBoxDisableOffcutsRack", 0)
    if types is not None:
        program_files["default.typ"] = type_file(types)
    if edges is not None:
        program_files["default.edg"] = edge_file(edges)
    files["job.opt"] = option_file(mode, speed, **options)
    switches.append("-option:job.opt")
    if departsize is not None:
        switches.append(f"-departsize:{departsize}")
    return Job(name, tier, files, switches, program_files, update)


def random_parts(rng, count, types, length=(100, 1200), width=(100, 800), qty=(1, 20),
                 fixed_share=0, circles=0, edges=(), decimals=False, prefix="P"):
    parts = []
    for i in range(count):
        cx, cy = rng.uniform(*length), rng.uniform(*width)
        q = rng.uniform(*qty)
        part = Part(f"{prefix}{i + 1:03d}", rng.pick(types), str(cx), str(cy), q)
        if decimals and rng.uniform(0, 2) == 0:
            part.length = f"{cx}.{rng.uniform(1, 9)}"
        if rng.uniform(1, 100) <= fixed_share:
            part.rotate = "N"
        if rng.uniform(1, 100) <= circles:
            part.shape, part.width = "C", part.length
        if rng.uniform(0, 3) == 0:
            part.max_qty = q + rng.uniform(1, 5)  # extras the layouts may take
        if edges:
            part.edge = rng.pick(list(edges))
        part.comment = f"row {i + 1}"
        parts.append(part)
    return parts


GLASS = ["Glass 4mm", "Glass 6mm", "Glass 8mm"]
BOARD = ["Board 18mm", "Board 25mm"]


def stock(types, sizes):
    """Sheets of every size for each type: [(length, width, qty, cost, priority), ...]."""
    return [Sheet(f"{t.split()[0][0]}{t.split()[1]}-{l}x{w}", t, str(l), str(w), q, str(c), p,
                  f"{t} stock")
            for t in types for (l, w, q, c, p) in sizes]


def readme_parts(part_types):
    """The parts of the whole-job benchmark's generated job (bench/optimizer/run_jobs.cpp)."""
    rng = MersenneTwister(1234 + part_types)
    parts = []
    for i in range(part_types):
        cx = rng.uniform(100, 1200)
        cy = rng.uniform(100, 800)
        parts.append(Part(f"P{i}", "Glass", str(cx), str(cy), rng.uniform(1, 20)))
    return parts


def readme_job(part_types, mode, speed, tier, prt=False):
    """One 3210 x 2250 sheet size in unlimited quantity, no blade, no trims."""
    sheets = [Sheet("Sheet", "Glass", "3210", "2250", 9999, "1", 0, "generated")]
    return list_job(f"readme-{part_types}-{mode}-s{speed}", tier, mode, speed, sheets,
                    readme_parts(part_types), comma=not prt, BLADE_WIDTH=0,
                    LENGTH_EDGE=0, WIDTH_EDGE=0, COST_OPTIMIZE="F")


def bpp_jobs(tier):
    """A slice of the classic two-dimensional bin-packing instances (classes 1-6 of Berkey and
    Wang, 7-10 of Martello and Vigo), kept in their original text format in 2bp_slice.2bp: one
    sheet size in unlimited quantity, every item a part of quantity 1, no blade, no trims,
    guillotine mode. Every class and item count, with parts fixed and turning."""
    turning = {(1, 1), (3, 21), (4, 31), (5, 41), (7, 11), (9, 31), (10, 50)}
    jobs = []
    for problem_class, number, bin_h, bin_w, items in read_2bp(HERE / "2bp_slice.2bp"):
        turn = (problem_class, number) in turning
        sheets = [Sheet("Bin", "Bin", str(bin_w), str(bin_h), 9999, "1", 0)]
        parts = [Part(f"I{k + 1}", "Bin", str(w), str(h), 1, rotate="R" if turn else "N")
                 for k, (h, w) in enumerate(items)]
        name = (f"2bp-class{problem_class:02d}-{number:02d}-n{len(items)}-"
                + ("turn" if turn else "fixed"))
        jobs.append(list_job(name, tier, "guillotine", 0, sheets, parts, comma=True,
                             BLADE_WIDTH=0, LENGTH_EDGE=0, WIDTH_EDGE=0, COST_OPTIMIZE="F"))
    return jobs


def read_2bp(path):
    """[(class, instance in the class, HBIN, WBIN, [(H, W), ...]), ...]: each instance is its
    class, item count, relative and absolute instance number, bin, then one line per item."""
    numbers = []
    for line in path.read_text().splitlines():
        values = []
        for word in line.split():  # the figures, then a note
            if not word.isdigit():
                break
            values.append(int(word))
        if values:
            numbers.append(values)
    instances = []
    i = 0
    while i < len(numbers):
        problem_class, items = numbers[i][0], numbers[i + 1][0]
        number = numbers[i + 2][1] - 50 * (problem_class - 1)
        bin_h, bin_w = numbers[i + 3][:2]
        instances.append((problem_class, number, bin_h, bin_w,
                          [tuple(v[:2]) for v in numbers[i + 4:i + 4 + items]]))
        i += 4 + items
    return instances


PROFILES = [  # one of each standard shape
    ("Triangle1", ["500", "600", "400"]), ("Triangle2", ["600", "400"]),
    ("Trapezium1", ["800", "500", "150", "400"]), ("Trapezium2", ["700", "400", "350"]),
    ("Trapezium3", ["600", "200", "300"]), ("Disc1", ["800", "300"]), ("Disc2", ["500", "400"]),
    ("Disc3", ["400", "90"]), ("Disc4", ["200", "120", "100"]),
]


def corpus():
    jobs = []
    samples = ROOT / "samples"
    sample = Job("sample", "fast",
                 {f"glass.{e}": (samples / f"glass.{e}").read_text() for e in ("sht", "prt", "opt")},
                 ["-sht:glass.sht", "-prt:glass.prt", "-option:glass.opt"],
                 {"default_offcut.rck": (samples / "glass.rck").read_text(),
                  "default.edg": (samples / "glass.edg").read_text()})
    jobs.append(sample)

    # Kitchen and shop-fitting boards: three sheet sizes with costs and priorities, two board
    # types, some parts with the grain (fixed), in every mode and speed.
    sizes = [(2800, 2070, 40, 52, 0), (3050, 1830, 40, 47.5, 1), (2440, 1220, 60, 21, 2)]
    for mode in MODES:
        for speed in range(3):
            rng = MersenneTwister(100 + speed)
            parts = random_parts(rng, 24, BOARD, (150, 2000), (80, 900), (1, 12), fixed_share=30)
            jobs.append(list_job(f"boards-{mode}-s{speed}", "fast" if speed == 0 else "full",
                                 mode, speed, stock(BOARD, sizes), parts, BLADE_WIDTH=4.4,
                                 LENGTH_EDGE=10, WIDTH_EDGE=8))

    # Glass with circles and decimal sizes, three glass types, cost optimization.
    sizes = [(3210, 2250, 12, 38, 0), (2550, 1605, 20, 24.5, 0), (1605, 1200, 30, 11, 1)]
    for mode, speed, tier in [("nested", 0, "fast"), ("nested", 2, "full"),
                              ("guillotine", 1, "fast"), ("rolling", 0, "full")]:
        rng = MersenneTwister(200 + speed)
        parts = random_parts(rng, 18, GLASS, (120, 1400), (120, 1000), (1, 8), circles=20,
                             decimals=True)
        jobs.append(list_job(f"glass-circles-{mode}-s{speed}", tier, mode, speed,
                             stock(GLASS, sizes), parts, COST_OPTIMIZE="T", WHICH_CORNER=2))

    # Profiles of every standard shape beside rectangles.
    for mode, speed, tier in [("nested", 0, "fast"), ("guillotine", 1, "full"),
                              ("rolling", 2, "fast"), ("nested", 2, "full")]:
        rng = MersenneTwister(300)
        parts = random_parts(rng, 8, ["Glass 6mm"], (200, 1200), (150, 700), (1, 6))
        profiles = [Profile(f"{shape}-{i}", "Glass 6mm", shape, parameters, 1 + i % 4,
                            rotatable=i % 3 != 2, comment=shape)
                    for i, (shape, parameters) in enumerate(PROFILES)]
        jobs.append(list_job(f"profiles-{mode}-s{speed}", tier, mode, speed,
                             stock(["Glass 6mm"], [(3210, 2250, 20, 55, 0)]), parts, profiles,
                             BLADE_WIDTH=3, LENGTH_EDGE=5, WIDTH_EDGE=5))

    # Rack offcuts: a smaller priority number is taken first, so the offcuts of priority 0 come
    # before the sheets.
    offcuts = [Sheet(f"Scrap_{l}X{w}_{i + 1}", t, str(l), str(w), 0, str(c), p, "rack")
               for i, (t, l, w, c, p) in enumerate([
                   ("Glass 4mm", 1600, 900, 7, 0), ("Glass 4mm", 2250, 450, 5, 0),
                   ("Glass 4mm", 1200, 1100, 6, 1), ("Glass 6mm", 1200, 700, 6.5, 0),
                   ("Glass 6mm", 900, 900, 4, 0), ("Glass 4mm", 700, 500, 2, 0),
                   ("Glass 8mm", 1500, 600, 8, 0)])]
    for mode, speed, tier, cost in [("guillotine", 0, "fast", "F"), ("nested", 2, "fast", "T"),
                                    ("rolling", 1, "full", "F")]:
        rng = MersenneTwister(400)
        parts = random_parts(rng, 14, GLASS, (150, 1300), (100, 800), (1, 6))
        jobs.append(list_job(f"rack-{mode}-s{speed}", tier, mode, speed,
                             stock(GLASS, [(3210, 2250, 10, 38, 2), (2250, 1605, 10, 20, 1)]),
                             parts, offcuts=offcuts, COST_OPTIMIZE=cost))

    # Breaking sizes: offcuts and gaps narrower than this cannot be separated.
    for mode, speed, size, tier in [("guillotine", 0, 50, "fast"), ("rolling", 1, 25, "fast"),
                                    ("nested", 2, 40, "full")]:
        rng = MersenneTwister(500)
        parts = random_parts(rng, 16, ["Glass 4mm"], (100, 1100), (100, 700), (1, 10))
        jobs.append(list_job(f"breaking-{mode}-s{speed}", tier, mode, speed,
                             stock(["Glass 4mm"], [(3210, 2250, 30, 38, 0)]), parts,
                             departsize=size))

    # Blades, trims, corners, units and machine settings.
    for name, mode, speed, tier, options in [
        ("blade0-corner3", "guillotine", 0, "fast",
         dict(BLADE_WIDTH=0, LENGTH_EDGE=0, WIDTH_EDGE=0, WHICH_CORNER=3)),
        ("blade6-corner4", "nested", 1, "fast",
         dict(BLADE_WIDTH=6.5, LENGTH_EDGE=15, WIDTH_EDGE=5, WHICH_CORNER=4, Z_AXIS=0,
              G_CODE_COMMEND_SIGNAL=";", G_CODE_PREFIX_STRINGS="G21", LAYOUTS_SHOW_OFFCUT=1,
              OFFCUT_LEN_ROTATABLE=0, SCRAP_LEN1=400, SCRAP_LEN2=150)),
        ("inch-rolling", "rolling", 0, "fast",
         dict(MEASURE="inch", BLADE_WIDTH=0.125, LENGTH_EDGE=0.5, WIDTH_EDGE=0.25, SCRAP_LEN1=12,
              SCRAP_LEN2=8, OFFCUTS_PREFIX="Rest_", DXF_FONT_SIZE=0.2)),
    ]:
        rng = MersenneTwister(600)
        if options.get("MEASURE") == "inch":
            parts = random_parts(rng, 15, ["Board 18mm"], (4, 40), (3, 28), (1, 8), decimals=True)
            sheets = stock(["Board 18mm"], [(96, 48, 30, 40, 0), (120, 60, 10, 55, 1)])
        else:
            parts = random_parts(rng, 15, ["Board 18mm"], (100, 1000), (80, 700), (1, 8))
            sheets = stock(["Board 18mm"], [(2800, 2070, 30, 52, 0)])
        jobs.append(list_job(name, tier, mode, speed, sheets, parts, **options))

    # Edge grinding and banding change the parts' cutting sizes.
    edges = [("N/A", (0, 0, 0, 0), (0, 0, 0, 0)), ("Polished 1mm", (1, 1, 1, 1), (0, 0, 0, 0)),
             ("Band 2mm", (0, 0, 0, 0), (2, 2, 0, 0)), ("Mixed", (1, 0, 2, 0), (0, 1, 0, 1))]
    rng = MersenneTwister(700)
    parts = random_parts(rng, 14, ["Board 18mm"], (200, 1200), (100, 600), (1, 6),
                         edges=[e[0] for e in edges])
    jobs.append(list_job("edges-guillotine-s0", "fast", "guillotine", 0,
                         stock(["Board 18mm"], [(2800, 2070, 20, 52, 0)]), parts, edges=edges))

    # Material types: parts of a type that is not ticked are left out; stock too short for the
    # parts is bought.
    rng = MersenneTwister(800)
    parts = random_parts(rng, 12, GLASS, (150, 1000), (100, 700), (1, 5))
    jobs.append(list_job("types-one-not-ticked", "fast", "guillotine", 0,
                         stock(GLASS, [(3210, 2250, 10, 38, 0)]), parts,
                         types=[(t, t != "Glass 8mm") for t in GLASS + BOARD]))
    rng = MersenneTwister(801)
    parts = random_parts(rng, 10, ["Glass 4mm"], (400, 1400), (300, 1000), (4, 12))
    jobs.append(list_job("short-stock-nested-s0", "fast", "nested", 0,
                         stock(["Glass 4mm"], [(3210, 2250, 3, 38, 0), (2250, 1605, 2, 20, 1)]),
                         parts))

    # The result filed back into the lists and the rack.
    rng = MersenneTwister(900)
    parts = random_parts(rng, 10, ["Glass 4mm", "Glass 6mm"], (200, 1200), (150, 800), (1, 6))
    jobs.append(list_job("update-guillotine-s0", "fast", "guillotine", 0,
                         stock(["Glass 4mm", "Glass 6mm"], [(3210, 2250, 8, 38, 1)]), parts,
                         offcuts=offcuts[:3], update=True))

    # Many pieces of few types: layouts cut many times over.
    parts = [Part("Door", "Board 18mm", "715", "396", 240), Part("Shelf", "Board 18mm", "564",
                                                                  "300", 420),
             Part("Side", "Board 18mm", "720", "560", 120, rotate="N")]
    for mode, tier in [("guillotine", "fast"), ("nested", "full")]:
        jobs.append(list_job(f"repeats-{mode}-s0", tier, mode, 0,
                             stock(["Board 18mm"], [(2800, 2070, 200, 52, 0)]), parts))

    # The whole-job benchmark's generated jobs, as far as they stay clear of the time limits.
    for mode in ("nested", "guillotine"):
        for speed in (0, 2):
            jobs.append(readme_job(10, mode, speed, "fast"))
        jobs.append(readme_job(40, mode, 0, "full"))
        # Too slow for a digest: the speed table measures them.
        jobs.append(readme_job(40, mode, 2, "bench"))
        jobs.append(readme_job(150, mode, 0, "bench"))
        jobs.append(readme_job(150, mode, 2, "bench"))
    jobs.append(readme_job(2000, "nested", 0, "bench", prt=True))

    jobs += bpp_jobs("full")
    fast_bpp = {"2bp-class01-01-n20-turn", "2bp-class06-01-n20-fixed", "2bp-class07-11-n40-turn"}
    for job in jobs:
        if job.name in fast_bpp:
            job.tier = "fast"
    names = [job.name for job in jobs]
    assert len(names) == len(set(names)), "job names repeat"
    return jobs
