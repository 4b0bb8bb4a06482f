// Placeholder: the printing of results files is being built.
#include "common/print_results.h"

#include "runtime/run_error.h"

namespace korvato {
void PrintResultsPlain(std::string_view) { RaiseRunError(kDiskWriteError, "Impressão ainda não disponível."); }
void PrintResultsPaged(std::string_view, int) { RaiseRunError(kDiskWriteError, "Impressão ainda não disponível."); }
bool PrinterReady() { return false; }
}  // namespace korvato
