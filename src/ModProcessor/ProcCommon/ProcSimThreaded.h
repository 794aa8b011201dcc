#ifndef PROCSIMTHREADED_H
#define PROCSIMTHREADED_H

// The simulators' executors are threaded code: each form's code ends in a
// jump of its own, through a table of label addresses, to the code of the
// next instruction's form. A program of thousands of instructions then
// costs a well predicted jump per instruction, where one shared jump (a
// switch in a loop) is mispredicted at almost every instruction. Label
// addresses are a GNU extension that GCC and Clang share; the executors are
// enclosed in these two lines.
#define PROC_SIM_THREADED_BEGIN _Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Wpedantic\"")
#define PROC_SIM_THREADED_END _Pragma("GCC diagnostic pop")

// The jump on to `code` while the instructions left, counted down in
// `left`, allow one more; else to the executor's label countOut. The count
// selects the address rather than branching around the jump: with a branch
// the compiler joins the forms' tails into one shared jump, which undoes the
// threading.
#define PROC_SIM_JUMP(left, code) goto*(--(left) >= 0 ? (code) : &&countOut)

#endif // PROCSIMTHREADED_H
