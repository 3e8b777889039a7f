/*
 * Checks that a baked mesh survives being stored and read back, that damaged or mismatched files
 * are refused with a reason, and that NavMeshLibrary chooses rightly between loading and baking.
 * The suite bakes one reference mesh, and most tests compare tile bytes with it. A file is found
 * by a key computed from the bake's input and settings, so tests plant good, cut or stale files
 * under that key and watch what is returned, logged or listed as a problem. The log and the
 * library are global state, which the fixture clears before each test.
 */
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <DetourNavMesh.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/core/EngineLog.h"
#include "platform/nav/NavBakeKey.h"
#include "platform/nav/NavMeshFile.h"
#include "platform/nav/NavMeshLibrary.h"
#include "platform/nav/NavTestWorld.h"

namespace tf {
namespace {

namespace fs = std::filesystem;

// Copies the tile into a vector, so that two meshes can be compared with == and a tile can be
// altered without touching its mesh.
std::vector<unsigned char> bytesOf(const NavMesh& mesh)
{
    const auto tile = mesh.tileData();
    return {tile.begin(), tile.end()};
}

std::vector<char> readAll(const fs::path& path)
{
    // Stream buffer iterators read raw bytes; formatted extraction would skip whitespace bytes.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void writeAll(const fs::path& path, const std::vector<char>& bytes)
{
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before a caller reads it back.
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

int navLogLines()
{
    const auto& lines = EngineLog::lines();
    return static_cast<int>(std::count_if(
        lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("[nav]", 0) == 0; }));
}

// The city block baked once, and a scratch folder for its files.
class NavMeshFileTest : public ::testing::Test {
protected:
    // The process id keeps test processes that run at the same time out of each other's folder.
    NavMeshFileTest() : dir_(fs::temp_directory_path() / ("tf-navfile-" + std::to_string(getpid())))
    {
        // A folder left by an earlier process with the same id would otherwise supply stale files.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        EngineLog::clear();
        NavMeshLibrary::reset();
    }
    ~NavMeshFileTest() override
    {
        fs::remove_all(dir_);
        // Puts back the mode and the recorded problems, so that nothing carries over into tests
        // outside this fixture.
        NavMeshLibrary::reset();
    }
    static void SetUpTestSuite()
    {
        NavBakeResult baked = NavMesh::bake(input(), settings());
        ASSERT_TRUE(baked) << baked.error;
        mesh_ = baked.mesh.release();
    }
    static void TearDownTestSuite()
    {
        delete mesh_;
        mesh_ = nullptr;
    }
    static NavBuildInput input() { return navtest::CityBlock{}.input(); }
    // Tests must use these settings for both the key and the read, since a mismatch in either is
    // refused.
    static NavBakeSettings settings()
    {
        NavBakeSettings s;
        s.cellSize = 0.5f;
        return s;
    }
    static std::uint64_t key() { return navBakeKey(input(), settings()); }
    fs::path stored() const { return dir_ / NavMeshFile::fileName(key()); }
    // The ASSERT macros return from the enclosing function, so they need one that returns void.
    void store() const
    {
        std::string error;
        ASSERT_TRUE(NavMeshFile::write(stored(), key(), *mesh_, error)) << error;
    }

    // The block baked with cells twice as wide, stored as if it were the bake of input().
    void writeCoarseMeshUnderTheKey()
    {
        NavBakeSettings coarse = settings();
        coarse.cellSize = 1.0f;
        NavBakeResult other = NavMesh::bake(input(), coarse);
        ASSERT_TRUE(other);
        // If both cell sizes gave the same tile, the tests could not tell a loaded mesh from a
        // baked one.
        ASSERT_NE(bytesOf(*other.mesh), bytesOf(*mesh_));
        // Wraps the coarse tile in a mesh that carries the expected settings. Written with its own
        // settings, the file would be refused by read() before the tile mattered.
        NavBakeResult relabelled = NavMesh::fromTileData(
            other.mesh->tileData(), settings(), other.mesh->boundsMin(), other.mesh->boundsMax());
        ASSERT_TRUE(relabelled) << relabelled.error;
        std::string error;
        ASSERT_TRUE(NavMeshFile::write(stored(), key(), *relabelled.mesh, error)) << error;
        // Kept so that a test can compare what it gets with the coarse tile.
        coarse_ = std::move(other.mesh);
    }

    fs::path dir_;
    std::unique_ptr<NavMesh> coarse_;
    inline static NavMesh* mesh_ = nullptr;
};

TEST_F(NavMeshFileTest, AMeshReadBackIsTheBakedMeshByteForByte)
{
    store();
    const NavBakeResult read = NavMeshFile::read(stored(), key(), settings());
    ASSERT_TRUE(read) << read.error;
    EXPECT_EQ(bytesOf(*read.mesh), bytesOf(*mesh_));
    EXPECT_EQ(read.mesh->boundsMin(), mesh_->boundsMin());
    EXPECT_EQ(read.mesh->boundsMax(), mesh_->boundsMax());
    const Vec3 from(-17, 0, -17);
    const Vec3 to(17, 0, 17);
    // Equal bytes should give equal routes; this also shows that the mesh read back can be
    // queried.
    EXPECT_EQ(read.mesh->findPath(from, to).corners, mesh_->findPath(from, to).corners);
    // += appends to the file name without a separator. No such file may remain beside the finished
    // one after a write.
    EXPECT_FALSE(fs::exists(fs::path(stored()) += ".partial"));
}

TEST_F(NavMeshFileTest, TheKeyFollowsTheGeometryAndSettingsButNotTheNames)
{
    NavBuildInput renamed = input();
    // Names serve messages and don't shape the mesh, so renaming an object must not make its
    // stored mesh stale.
    renamed.boxes[1].name = "Another name";
    EXPECT_EQ(navBakeKey(renamed, settings()), key());

    NavBuildInput moved = input();
    // Even a millimetre has to change the key, or a mesh baked for the old position would be
    // loaded.
    moved.boxes[2].center.x += 0.001f;
    NavBuildInput reordered = input();
    std::swap(reordered.boxes[1], reordered.boxes[2]);
    NavBuildInput withMesh = input();
    withMesh.addMesh("Ramp", {Vec3(0), Vec3(1, 0, 0), Vec3(0, 0, 1)}, {0, 1, 2});
    NavBakeSettings wider = settings();
    wider.agentRadius += 0.1f;
    EXPECT_NE(navBakeKey(moved, settings()), key());
    EXPECT_NE(navBakeKey(reordered, settings()), key()) << "the bake reads boxes in order";
    EXPECT_NE(navBakeKey(withMesh, settings()), key());
    EXPECT_NE(navBakeKey(input(), wider), key());
}

// Every way a file can be wrong is refused with one line naming it, and nothing is loaded.
TEST_F(NavMeshFileTest, BrokenFilesAreRefusedWithTheirReason)
{
    store();
    const std::vector<char> good = readAll(stored());
    struct Case {
        const char* what;
        std::vector<char> bytes;
        const char* reason;
    };
    // Flipping one bit guarantees that the byte differs, whatever its value was.
    auto flipped = [&](std::size_t at) {
        std::vector<char> b = good;
        b[at] = static_cast<char>(b[at] ^ 0x40);
        return b;
    };
    auto cut = [&](std::size_t size) {
        return std::vector<char>(good.begin(), good.begin() + size);
    };
    std::vector<char> longer = good;
    longer.push_back(0);
    // Each row pairs the damaged bytes with words the error must contain. The last one keeps
    // length and beginning intact, so the checksum alone can expose it.
    const Case cases[] = {
        {"empty", {}, "truncated"},
        {"cut in the header", cut(40), "truncated"},
        {"cut in the tile", cut(good.size() - 1), "truncated"},
        {"a byte more", longer, "too long"},
        {"another format", flipped(0), "not a navigation mesh file"},
        {"a flipped tile byte", flipped(good.size() / 2), "checksum"},
    };
    for (const Case& c : cases) {
        writeAll(stored(), c.bytes);
        const NavBakeResult read = NavMeshFile::read(stored(), key(), settings());
        EXPECT_FALSE(read) << c.what;
        EXPECT_NE(read.error.find(NavMeshFile::fileName(key())), std::string::npos) << c.what;
        EXPECT_NE(read.error.find(c.reason), std::string::npos) << c.what << ": " << read.error;
    }
    // With the sound file back in place, the refusals below can come only from the key or the
    // settings.
    writeAll(stored(), good);
    NavBakeSettings other = settings();
    other.agentHeight = 3;
    // The right file asked for under a different key: the key is checked against the content, not
    // just through the file name.
    EXPECT_FALSE(NavMeshFile::read(stored(), key() + 1, settings()));
    EXPECT_FALSE(NavMeshFile::read(stored(), key(), other));
    EXPECT_NE(NavMeshFile::read(dir_ / "none.nav", key(), settings()).error.find("missing"),
              std::string::npos);
}

// A tile that passes its checksum but whose counts or indices point outside it never reaches
// Detour.
TEST_F(NavMeshFileTest, ATileWithIndicesOutsideItIsRefused)
{
    const std::vector<unsigned char> good = bytesOf(*mesh_);
    // Overwrites one int of the header, counted in ints from the start of the tile: field 6 is at
    // byte 24 when an int has 4 bytes.
    auto withInt = [&](std::size_t field, int value) {
        std::vector<unsigned char> b = good;
        std::memcpy(b.data() + field * sizeof(int), &value, sizeof value);
        return b;
    };
    dtMeshHeader header;
    std::memcpy(&header, good.data(), sizeof header);
    // The first polygon's first corner, after the header and the vertices.
    std::vector<unsigned char> badCorner = good;
    // Detour lays out the header, then the vertices at 12 bytes each (three floats), then the
    // polygons, each section rounded up to a multiple of 4. With 5 vertices the polygons start 60
    // bytes after the header.
    const std::size_t firstPoly = ((sizeof header + 3) & ~std::size_t(3)) +
                                  ((12 * std::size_t(header.vertCount) + 3) & ~std::size_t(3));
    // The highest value an unsigned short can hold, used as a vertex index far beyond the vertices
    // of this small mesh.
    const unsigned short outside = 0xffff;
    std::memcpy(badCorner.data() + firstPoly + offsetof(dtPoly, verts), &outside, sizeof outside);
    // Header ints: magic, version, x, y, layer, userId, polyCount, vertCount.
    const std::vector<unsigned char> tiles[] = {
        withInt(6, 1 << 20), withInt(6, -1),
        withInt(7, 1),       withInt(0, 0),
        badCorner,           std::vector<unsigned char>(good.begin(), good.begin() + 20),
    };
    for (const auto& tile : tiles) {
        EXPECT_FALSE(
            NavMesh::fromTileData(tile, settings(), mesh_->boundsMin(), mesh_->boundsMax()));
    }
    // The unaltered tile passes, so the refusals above are due to the alterations.
    EXPECT_TRUE(NavMesh::fromTileData(good, settings(), mesh_->boundsMin(), mesh_->boundsMax()));
}

TEST_F(NavMeshFileTest, PlayLoadsAStoredMeshAndBakesWhenThereIsNoneSayingSoOnce)
{
    // No file is stored yet and the mode is the one reset() leaves, so the library bakes and logs
    // a hint.
    const NavBakeResult baked = NavMeshLibrary::bake(dir_, input(), settings());
    ASSERT_TRUE(baked);
    EXPECT_EQ(bytesOf(*baked.mesh), bytesOf(*mesh_));
    NavMeshLibrary::bake(dir_, input(), settings());
    EXPECT_EQ(navLogLines(), 1) << "a missing mesh is said once";
    EXPECT_NE(EngineLog::lines().back().find("--bake-nav"), std::string::npos);

    // The key vouches for a stored mesh, so play takes it as it is: a coarser mesh stored
    // under the key shows that it was loaded, not baked.
    writeCoarseMeshUnderTheKey();
    const NavBakeResult loaded = NavMeshLibrary::bake(dir_, input(), settings());
    ASSERT_TRUE(loaded);
    EXPECT_EQ(bytesOf(*loaded.mesh), bytesOf(*coarse_));
    EXPECT_EQ(navLogLines(), 1);
    // Loading counts as a request just as baking does: two bakes and one load.
    EXPECT_EQ(NavMeshLibrary::requests(), 3);
}

TEST_F(NavMeshFileTest, ADamagedStoredMeshIsNamedOnceAndTheBakeRunsInstead)
{
    store();
    std::vector<char> bytes = readAll(stored());
    // Half the file is gone, so reading fails as truncated, and the library must fall back to a
    // fresh bake both times while logging once.
    bytes.resize(bytes.size() / 2);
    writeAll(stored(), bytes);
    for (int i = 0; i < 2; ++i) {
        const NavBakeResult got = NavMeshLibrary::bake(dir_, input(), settings());
        ASSERT_TRUE(got) << got.error;
        EXPECT_EQ(bytesOf(*got.mesh), bytesOf(*mesh_));
    }
    // Fatal on a mismatch, because back() on an empty log would be undefined.
    ASSERT_EQ(navLogLines(), 1);
    EXPECT_NE(EngineLog::lines().back().find("truncated"), std::string::npos);
}

TEST_F(NavMeshFileTest, WriteStoresWhatVerifyThenFindsCurrent)
{
    // Verify expects a current file for each bake, so an empty folder is a problem in this mode
    // and not just a log line.
    NavMeshLibrary::mode = NavMeshLibrary::Mode::Verify;
    NavMeshLibrary::bake(dir_, input(), settings());
    ASSERT_EQ(NavMeshLibrary::problems().size(), 1u);
    EXPECT_NE(NavMeshLibrary::problems()[0].find("missing"), std::string::npos);

    // Clears the recorded problem; otherwise the check for none below would still see it.
    NavMeshLibrary::reset();
    NavMeshLibrary::mode = NavMeshLibrary::Mode::Write;
    NavMeshLibrary::bake(dir_, input(), settings());
    EXPECT_TRUE(NavMeshLibrary::problems().empty());
    EXPECT_TRUE(fs::exists(stored()));

    NavMeshLibrary::reset();
    NavMeshLibrary::mode = NavMeshLibrary::Mode::Verify;
    NavMeshLibrary::bake(dir_, input(), settings());
    EXPECT_TRUE(NavMeshLibrary::problems().empty());
    // The library also records which files the requested bakes belong to, here exactly one.
    EXPECT_EQ(NavMeshLibrary::fileNames(), std::set<std::string>{NavMeshFile::fileName(key())});
}

TEST_F(NavMeshFileTest, VerifyNamesAStoredMeshTheBakeNoLongerMakes)
{
    // What a change to the bake would leave behind: a sound file under the key whose mesh is
    // not what the bake makes now.
    writeCoarseMeshUnderTheKey();
    // The same planted file that play loads without question is caught here, because Verify
    // compares it with a fresh bake.
    NavMeshLibrary::mode = NavMeshLibrary::Mode::Verify;
    NavMeshLibrary::bake(dir_, input(), settings());
    ASSERT_EQ(NavMeshLibrary::problems().size(), 1u);
    EXPECT_NE(NavMeshLibrary::problems()[0].find("not the mesh the bake makes now"),
              std::string::npos);
}

} // namespace
} // namespace tf
