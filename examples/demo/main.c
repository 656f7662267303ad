/*
 * Prints the 42 returned by util_answer, so linking needs lib/util.c's object too.
 */
#include <stdio.h>
#include "defs.h"
#include "lib/util.h"

int main(void)
{
    printf("%d\n", util_answer());
    return 0;
}
