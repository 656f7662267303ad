include macros.inc

        .model small
        .code
start:  exit_program
        end start
