#include "shell/app.h"

int main() { return kesh::run_program(); }
