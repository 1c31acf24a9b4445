/*
 * Parses the command line, then runs the program unless parsing ended it.
 */
#include "app/Options.h"
#include "app/Program.h"

int main(int argc, char** argv) {
    app::Options options;
    if (int code = app::ParseOptions(argc, argv, options); code >= 0) return code;
    return app::RunProgram(options);
}
