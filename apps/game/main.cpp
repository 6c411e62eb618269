#include <exception>
#include <iostream>
#include <stdexcept>

#include "engine/core/Debug.h"
#include "engine/platform/Application.h"

int main(int argc, char** argv) {
    try {
        eng::Application::Init(argc, argv);
    } catch (const std::invalid_argument& e) {
        std::cerr << "obstacle-dash: " << e.what() << "\n";
        return 2;
    }
    try {
        return eng::Application::Run();
    } catch (const std::exception& e) {
        eng::Debug::LogError(std::string("Fatal: ") + e.what());
        return 1;
    }
}
