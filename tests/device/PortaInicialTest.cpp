/*
 * Checks that PrimeiraPortaPresente returns the number, counted from 1, of the first of the four
 * COMLINKA_COMn variables whose path matches a listed serial port, or 0 when none does. Before
 * each test the fixture saves those four variables and builds a scratch folder holding three empty
 * device files and a by-id symlink to one of them. After the test it restores or unsets the
 * variables and deletes the folder. Each case points all four variables into the folder and passes
 * its own list of present ports.
 */
#include "PortaInicial.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace dativa {
namespace {

namespace fs = std::filesystem;

// The four port names mapped to files of a small tree, the environment put back afterwards.
class PortaInicialTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Values are saved before anything is set, so TearDown can put back the caller's
        // environment; an unset variable stays an empty optional and is unset again later.
        for (int n = 0; n < 4; ++n)
            if (const char* v = std::getenv(Variavel(n + 1).c_str())) salvos_[n] = v;
        // The process id in the name keeps test processes running at the same time out of each
        // other's folders.
        pasta_ = fs::temp_directory_path() / ("porta_inicial_" + std::to_string(::getpid()));
        fs::create_directories(pasta_ / "by-id");
        for (const char* nome : {"ttyUSB0", "ttyUSB1", "ttyS0"})
            std::ofstream(pasta_ / nome) << "";
        // The link lets a case name ttyUSB1 by a stable by-id name as well as by its device path.
        fs::create_symlink(pasta_ / "ttyUSB1", pasta_ / "by-id" / "usb-FTDI_Tessel-if00");
    }
    void TearDown() override {
        for (int n = 0; n < 4; ++n)
            if (salvos_[n])
                ::setenv(Variavel(n + 1).c_str(), salvos_[n]->c_str(), 1);
            else
                ::unsetenv(Variavel(n + 1).c_str());
        fs::remove_all(pasta_);
    }
    static std::string Variavel(int n) { return "COMLINKA_COM" + std::to_string(n); }
    std::string Em(const std::string& nome) const { return (pasta_ / nome).string(); }

    fs::path pasta_;

private:
    // Slot n holds what COMLINKA_COM(n+1) held before the test, if it was set.
    std::optional<std::string> salvos_[4];
};

TEST_F(PortaInicialTest, FirstPortWhoseDeviceIsPresent) {
    struct Caso {
        const char* nome;
        const char* portas[4];  // what COM1..COM4 stand for, in the tree
        std::vector<PortaSerial> presentes;
        int esperada;
    };
    // Case 2 traced: COM1 names "nenhum", which is never created, and COM2 names ttyUSB0, which
    // matches the listed adapter, so the result is 2; the last case shows that a missing file
    // gives 0 even when a listed port carries its path.
    const Caso casos[] = {
        {"no serial device at all", {"ttyS0", "ttyUSB0", "ttyUSB1", "nenhum"}, {}, 0},
        {"the adapter on COM2",
         {"nenhum", "ttyUSB0", "ttyS0", "ttyUSB1"},
         {{Em("ttyUSB0"), Em("ttyUSB0"), "ftdi_sio", true}},
         2},
        {"the first of two",
         {"ttyUSB1", "ttyUSB0", "nenhum", "nenhum"},
         {{Em("ttyUSB0"), Em("ttyUSB0"), "", true}, {Em("ttyUSB1"), Em("ttyUSB1"), "", true}},
         1},
        {"a port mapped to the stable name",
         {"nenhum", "nenhum", "by-id/usb-FTDI_Tessel-if00", "nenhum"},
         {{Em("by-id/usb-FTDI_Tessel-if00"), Em("ttyUSB1"), "ftdi_sio", true}},
         3},
        {"the stable name listed, the device mapped",
         {"nenhum", "nenhum", "nenhum", "ttyUSB1"},
         {{Em("by-id/usb-FTDI_Tessel-if00"), Em("ttyUSB1"), "ftdi_sio", true}},
         4},
        {"a mapped device that is no longer there",
         {"nenhum", "nenhum", "nenhum", "nenhum"},
         {{Em("nenhum"), Em("nenhum"), "", true}},
         0},
    };
    for (const Caso& c : casos) {
        // All four variables are rewritten for every case, so no mapping carries over from the
        // case before.
        for (int n = 0; n < 4; ++n)
            ::setenv(Variavel(n + 1).c_str(), Em(c.portas[n]).c_str(), 1);
        EXPECT_EQ(PrimeiraPortaPresente(c.presentes), c.esperada) << c.nome;
    }
}

}  // namespace
}  // namespace dativa
