#pragma once

// Where test programs find the source tree, their fixtures and what the build made. A program's
// build names these as macros that read the values below; the values themselves live in one source
// file the build writes for that program. Every other test file then compiles the same in any
// checkout, so a second checkout takes its objects from the compiler cache.
namespace BrevaneTestPaths {
extern const char* const Path_BREVANE_SOURCE_DIR;
extern const char* const Path_BREVANE_TEST_DATA_DIR;
extern const char* const Path_BREVANE_CONTENT_DIR;
extern const char* const Path_BREVANE_ART_DIR;
extern const char* const Path_BREVANE_CONFIG_PACK_FILE;
extern const char* const Path_BREVANE_PACKER_FILE;
extern const char* const Path_BREVANE_STORE_CHILD_FILE;
extern const char* const Path_BREVANE_ARTGEN_FILE;
extern const char* const Path_BREVANE_DESKTOP_OUTPUT_DIR;
} // namespace BrevaneTestPaths
