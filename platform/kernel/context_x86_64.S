# Context switch of the host's console threads (x86-64 System V).
#
# ac_ctx_switch(void** save_sp, void* load_sp)
#   pushes the callee-saved registers, the SSE control word and the x87 control
#   word on the current stack, stores the stack pointer in *save_sp, loads
#   load_sp and pops the same frame from there.
#
# A new context is a frame prepared by ac_ctx_make: its return address is
# ac_ctx_trampoline, which calls r12(r13) and never returns.

        .text
        .globl  ac_ctx_switch
        .type   ac_ctx_switch, @function
ac_ctx_switch:
        .cfi_startproc
        pushq   %rbp
        pushq   %rbx
        pushq   %r12
        pushq   %r13
        pushq   %r14
        pushq   %r15
        subq    $8, %rsp
        stmxcsr (%rsp)
        fnstcw  4(%rsp)
        movq    %rsp, (%rdi)
        movq    %rsi, %rsp
        ldmxcsr (%rsp)
        fldcw   4(%rsp)
        addq    $8, %rsp
        popq    %r15
        popq    %r14
        popq    %r13
        popq    %r12
        popq    %rbx
        popq    %rbp
        ret
        .cfi_endproc
        .size   ac_ctx_switch, .-ac_ctx_switch

        .globl  ac_ctx_trampoline
        .type   ac_ctx_trampoline, @function
ac_ctx_trampoline:
        .cfi_startproc
        .cfi_undefined rip
        xorl    %ebp, %ebp
        movq    %r13, %rdi
        call    *%r12
        ud2
        .cfi_endproc
        .size   ac_ctx_trampoline, .-ac_ctx_trampoline

        .section .note.GNU-stack,"",@progbits
