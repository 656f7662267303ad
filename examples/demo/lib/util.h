/* Declares the function main.c calls; C allows repeated declarations, so double inclusion does no
   harm. */
int util_answer(void);
