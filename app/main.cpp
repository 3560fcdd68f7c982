/*
 * Hands the command line and build-time content folder to the application.
 */
#include "App/Application.h"

#ifndef ORVANA_BUILD_CONTENT_DIR
#define ORVANA_BUILD_CONTENT_DIR "content"
#endif

int main(int argc, char** argv) {
    return Orvana::App::Main(argc, argv, ORVANA_BUILD_CONTENT_DIR);
}
