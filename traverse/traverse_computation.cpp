// Placeholder: the traverse computation is being built.
#include "traverse/traverse_computation.h"

#include "runtime/run_error.h"

namespace korvato {
void RunTraverseComputation(TextReader&, TextWriter&, TextWriter&) {
  RaiseRunError(kDivisionByZero, "O cálculo da poligonal ainda não está disponível.");
}
}  // namespace korvato
