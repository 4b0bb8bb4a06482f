// An editor for the tests, started by EDIT on its file (the last argument).
//   FAKE_EDITOR_ACTION  "none" (leave it), "append:TEXT" (add TEXT, UTF-8), "terminal"
//                       (write "EDITOR ABERTO", read a line typed on the terminal and add it)
//   FAKE_EDITOR_SEEN    a file that receives the arguments, one a line, then the text
//                       as the editor found it
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const std::string file = argv[argc - 1];
  const char* actionValue = std::getenv("FAKE_EDITOR_ACTION");
  const std::string action = actionValue ? actionValue : "none";
  if (const char* seen = std::getenv("FAKE_EDITOR_SEEN")) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    std::ofstream out(seen, std::ios::binary);
    for (int i = 1; i < argc; ++i) out << argv[i] << '\n';
    out << content.str();
  }
  if (action.rfind("append:", 0) == 0) {
    std::ofstream(file, std::ios::binary | std::ios::app) << action.substr(7);
  } else if (action == "terminal") {
    std::cout << "EDITOR ABERTO" << std::endl;
    std::string line;
    std::getline(std::cin, line);
    std::ofstream(file, std::ios::binary | std::ios::app) << line << '\n';
  }
  return 0;
}
