// od-spritegen <outdir>: draws every sprite, icon and texture of the game into <outdir>.
#include <exception>
#include <filesystem>
#include <future>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "tools/spritegen/CatalogueIcons.h"
#include "tools/spritegen/IconSprites.h"
#include "tools/spritegen/ParticleSprites.h"
#include "tools/spritegen/SkinTextures.h"
#include "tools/spritegen/SpriteWriter.h"
#include "tools/spritegen/UiSprites.h"
#include "tools/spritegen/WheelSprites.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: od-spritegen <outdir>\n";
        // Wrong usage exits with 2, a failed run with 1.
        return 2;
    }
    const std::filesystem::path root = argv[1];
    // Everything under Sprites is ours: clear it so that renamed pictures leave nothing stale.
    std::error_code error;
    // A folder that does not exist yet counts as success, so a first run passes. This must finish
    // before any group starts to write.
    std::filesystem::remove_all(root / "Sprites", error);
    if (error) {
        std::cerr << "od-spritegen: cannot clear " << (root / "Sprites").string() << ": " << error.message() << "\n";
        return 1;
    }
    // Each group draws on a thread of its own into its own writer.
    using Group = void (*)(spritegen::SpriteWriter&);
    const std::vector<Group> groups{spritegen::DrawUiSprites,       spritegen::DrawIconSprites,
                                    spritegen::DrawSkinTextures,    spritegen::DrawCatalogueIcons,
                                    spritegen::DrawParticleSprites, spritegen::DrawWheelSprites};
    std::vector<std::future<spritegen::SpriteWriter>> drawn;
    for (Group group : groups) {
        // The async policy makes each group start at once on its own thread. Capturing root by
        // reference works because root is declared before the futures, whose destructors wait for
        // the threads.
        drawn.push_back(std::async(std::launch::async, [group, &root] {
            spritegen::SpriteWriter out(root);
            group(out);
            return out;
        }));
    }
    int written = 0;
    std::vector<std::string> failures;
    for (auto& result : drawn) {
        try {
            // get() waits for the group and rethrows what it threw. Catching that per group lets
            // the others still report, but the pictures and messages of the group that threw are
            // lost with its writer.
            const spritegen::SpriteWriter out = result.get();
            written += out.Written();
            failures.insert(failures.end(), out.Failures().begin(), out.Failures().end());
        } catch (const std::exception& e) {
            failures.push_back(e.what());
        }
    }
    for (const std::string& failure : failures) {
        std::cerr << "od-spritegen: " << failure << "\n";
    }
    // A single failure is enough for exit code 1, and the total is then not printed.
    if (!failures.empty()) {
        return 1;
    }
    std::cout << "od-spritegen: " << written << " pictures in " << root.string() << "\n";
    return 0;
}
