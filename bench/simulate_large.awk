# The large program of bench/simulate.sh: a loop that calls blocks of random
# instructions in turn, of the size and shape firmware has. Every block holds
# instructions of every form (arithmetic, logic, compare, test, shift and
# rotate with a register and a constant, loads, scratch pad direct and
# through a register, ports at changing addresses through one memory device,
# forward conditional jumps, conditional calls into small subroutines, and on
# the PicoBlaze 6 STAR, register banks, HWBUILD, OUTPUTK, LOADRET and calls
# through two registers). s0 and s1 (r0 and r1) count the rounds; nothing
# else touches them, so the final state is known.
#
# Variables: proc (pb6, pb3 or mico8), words (program memory), middle and
# outer (rounds), seed (the same seed gives the same program), vendor (1: the
# PicoBlaze program in the vendor's syntax, which ends by writing to port
# 0xFF; 0: this program's syntax with its devices, ending in "done: JUMP done").
BEGIN {
    pb6 = proc == "pb6"
    mico8 = proc == "mico8"
    nregs = mico8 ? 32 : 16
    blocks = int(words / 256)
    if (blocks < 1)
        blocks = 1
    scrpdMask = mico8 ? 31 : 63
    addr = 0
    header()
    if (mico8) {
        # The interrupt vector at 0, the start at 1. Branches reach 2047
        # words either way: the loop and its subroutines sit in the middle.
        blockWords = int((words - 96) / blocks)
        ins("isr", "RETI", "")
        ins("start", "JUMP", "main")
        for (b = 0; b < blocks / 2; ++b)
            block(b)
        mainLoop()
        leaves()
        for (; b < blocks; ++b)
            block(b)
        ins("done", "JUMP", "done")
    } else {
        # The PicoBlaze starts at 0; the call through two registers goes to
        # the last words of the memory.
        blockWords = int((words - 48) / blocks)
        mainLoop()
        leaves()
        for (b = 0; b < blocks; ++b)
            block(b)
        if (vendor) {
            ins("done", "OUTPUT", R(0) ", FF")
            ins("", "JUMP", "done")
        } else {
            ins("done", "JUMP", "done")
        }
        if (pb6) {
            if (addr > words - 4) {
                print "program too large: " addr " words" > "/dev/stderr"
                exit 1
            }
            org(words - 4)
            ins("far", "ADD", R(11) ", " k(1))
            ins("", "RET", "")
        }
    }
    if (addr > words) {
        print "program too large: " addr " words" > "/dev/stderr"
        exit 1
    }
}

# Park-Miller: the same numbers with every awk.
function rnd(n) {
    seed = (seed * 16807) % 2147483647
    return seed % n
}

function k(v) {
    return vendor ? sprintf("%02X", v) : sprintf("0x%02X", v)
}

function R(i) {
    return mico8 ? "r" i : sprintf("s%X", i)
}

# A register the blocks may change: any but the two round counters.
function reg() {
    return R(2 + rnd(nregs - 2))
}

function header() {
    if (vendor) {
        print "; Generated large program (the vendor's syntax): " outer " x " middle " rounds."
        return
    }
    print "; Generated large program: " outer " x " middle " rounds of " blocks " blocks."
    print "#SET IODEV::mem::EN, TRUE"
    print "#SET IODEV::mem::SIMEN, TRUE"
    print "#SET IODEV::mem::TYPE, MEM"
    print "#SET IODEV::mem::SIZE, 256"
    print "#SET IODEV::mem::BASEADDR, 0x00"
    print "#SET IODEV::mem::SIMACCESSMODE, RDWR"
    print "#SET INSTMEM::PAGESIZE, " words
    print "#EQU MIDDLE, " middle
    print "#EQU ROUNDS, " outer
}

function org(a) {
    print (vendor ? sprintf("ADDRESS %03X", a) : sprintf("#ORG ADDR, 0x%03X", a))
    addr = a
}

# The vendor's name of a mnemonic of this program's syntax.
function vendorOp(op, args) {
    if (op == "ADDC") return "ADDCY"
    if (op == "SUBC") return "SUBCY"
    if (op == "COMP") return "COMPARE"
    if (op == "COMPC") return "COMPARECY"
    if (op == "TESTC") return "TESTCY"
    if (op == "ROL") return "RL"
    if (op == "ROR") return "RR"
    if (op == "ROLC") return "SLA"
    if (op == "RORC") return "SRA"
    if (op == "RDMEM") return "FETCH"
    if (op == "WRMEM") return "STORE"
    if (op == "RDPRT") return "INPUT"
    if (op == "WRPRT") return args ~ /^s/ ? "OUTPUT" : "OUTPUTK"
    if (op == "RET") return "RETURN"
    if (op == "LOADRET") return "LOAD&RETURN"
    if (op == "RETI") return "RETURNI"
    return op
}

# One instruction word.
function ins(label, op, args,    line) {
    if (vendor) {
        if (op == "CALL" && args ~ /^\(/) {
            gsub(/\), \(/, ", ", args)
            op = "CALL@"
        }
        op = vendorOp(op, args)
        if (op == "OUTPUTK")
            sub(/, 0/, ", ", args)
    }
    line = (label != "" ? label ":" : "")
    line = sprintf("%-12s%s", line, op (args != "" ? " " args : ""))
    print line
    ++addr
}

function mainLoop(    b) {
    ins("main", "LOAD", R(0) ", " k(0))
    ins("outer", "LOAD", R(1) ", " k(0))
    for (b = 0; b < blocks; ++b)
        ins(b == 0 ? "middle" : "", "CALL", "blk" b)
    ins("", "ADD", R(1) ", " k(1))
    ins("", "COMP", R(1) ", " (vendor ? k(middle) : "MIDDLE"))
    ins("", "JUMP", "NZ, middle")
    ins("", "ADD", R(0) ", " k(1))
    ins("", "COMP", R(0) ", " (vendor ? k(outer) : "ROUNDS"))
    ins("", "JUMP", "NZ, outer")
    ins("", "JUMP", "done")
}

# The subroutines the blocks call: returns taken or not (the Mico8's
# return takes no condition), and on the PicoBlaze 6 a LOAD&RETURN.
function leaves() {
    ins("leaf", "ADD", R(12) ", " k(3))
    ins("", "TEST", R(12) ", " k(4))
    if (mico8) {
        # Its returns take no condition.
        ins("", "JUMP", "Z, leafret")
        ins("", "XOR", R(13) ", " R(12))
        ins("", "SUB", R(13) ", " k(1))
        ins("leafret", "RET", "")
        return
    }
    ins("", "RET", "Z")
    ins("", "XOR", R(13) ", " R(12))
    ins("", "RET", "C")
    ins("", "SUB", R(13) ", " k(1))
    ins("", "RET", "")
    if (pb6)
        ins("lret", "LOADRET", R(12) ", " k(119))
}

function cond(    c) {
    c = substr("Z NZC NC", 1 + 2 * rnd(4), 2)
    sub(/ $/, "", c)
    return c
}

# One form of a block (one or a few words).
function form(b,    r, x, y, op) {
    r = rnd(mico8 ? 100 : 106)
    x = reg()
    y = reg()
    if (r < 36) {
        # Arithmetic, logic, compare and test: half with a register.
        op = mico8 ? substr("ADD  ADDC SUB  SUBC AND  OR   XOR  COMP TEST ", 1 + 5 * rnd(9), 5) \
                   : substr("ADD  ADDC SUB  SUBC AND  OR   XOR  COMP TEST COMPCTESTC", 1 + 5 * rnd(pb6 ? 11 : 9), 5)
        sub(/ +$/, "", op)
        ins("", op, x ", " (rnd(2) ? y : k(rnd(256))))
    } else if (r < 46) {
        if (mico8) {
            op = substr("ROL ROLCROR RORC", 1 + 4 * rnd(4), 4)
            sub(/ +$/, "", op)
            ins("", op, x ", " y)
        } else {
            op = substr("SL0 SL1 SLX SR0 SR1 SRX ROL ROLCROR RORC", 1 + 4 * rnd(10), 4)
            sub(/ +$/, "", op)
            ins("", op, x)
        }
    } else if (r < 56) {
        ins("", "LOAD", x ", " (rnd(2) ? y : k(rnd(256))))
    } else if (r < 62) {
        # Scratch pad at a constant address.
        ins("", rnd(2) ? "WRMEM" : "RDMEM", x ", " k(rnd(scrpdMask + 1)))
    } else if (r < 66) {
        # Scratch pad through a register.
        ins("", "LOAD", R(nregs - 3) ", " y)
        ins("", "AND", R(nregs - 3) ", " k(scrpdMask))
        ins("", rnd(2) ? "WRMEM" : "RDMEM", x ", (" R(nregs - 3) ")")
    } else if (r < 72) {
        # A port at a constant address (below the vendor simulator's own ports).
        ins("", rnd(2) ? "WRPRT" : "RDPRT", x ", " k(rnd(mico8 ? 32 : 128)))
    } else if (r < 78) {
        # A port through a register: the address changes from round to round.
        ins("", "LOAD", R(nregs - 3) ", " y)
        if (rnd(2)) {
            ins("", "AND", R(nregs - 3) ", " k(127))
            ins("", "WRPRT", x ", (" R(nregs - 3) ")")
        } else {
            ins("", "RDPRT", x ", (" R(nregs - 3) ")")
        }
    } else if (r < 88) {
        # A forward conditional jump over a few words.
        if (pending == "") {
            ins("", "JUMP", cond() ", " (pending = "b" b "_" addr))
            skip = 1 + rnd(6)
        }
    } else if (r < 94) {
        ins("", "CALL", cond() ", leaf")
    } else if (mico8) {
        if (r < 97)
            ins("", rnd(2) ? "SET" : "CLR", rnd(2) ? "C" : "Z")
        else
            ins("", "NOP", "")
    } else if (!pb6) {
        ins("", "CALL", "leaf")
    } else if (r < 97) {
        ins("", "STAR", x ", " y)
    } else if (r < 99) {
        # The other bank for a few words; never jumped out of.
        if (pending == "") {
            ins("", "REGBANK", "B")
            ins("", "ADD", x ", " y)
            ins("", "XOR", y ", " k(rnd(256)))
            ins("", "STAR", x ", " y)
            ins("", "REGBANK", "A")
        }
    } else if (r < 101) {
        ins("", "WRPRT", k(rnd(256)) ", " k(rnd(16)))
    } else if (r < 102) {
        ins("", "HWBUILD", x)
    } else if (r < 104) {
        ins("", "CALL", "lret")
    } else {
        ins("", "LOAD", R(14) ", " k(int((words - 4) / 256)))
        ins("", "LOAD", R(15) ", " k((words - 4) % 256))
        ins("", "CALL", "(" R(14) "), (" R(15) ")")
    }
}

function block(b,    end) {
    end = addr + blockWords - 1
    pending = ""
    skip = 0
    ins("blk" b, "LOAD", R(2) ", " R(3))
    while (addr < end - 5) {
        form(b)
        if (pending != "" && --skip <= 0 && addr < end - 1) {
            # The jump's label on the next word.
            label = pending
            pending = ""
            ins(label, "LOAD", reg() ", " k(rnd(256)))
        }
    }
    while (addr < end) {
        ins(pending, "XOR", reg() ", " reg())
        pending = ""
    }
    ins(pending, "RET", "")
}
