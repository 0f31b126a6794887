#include "PortasSeriais.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace dativa {
namespace {

namespace fs = std::filesystem;

// A /dev and a /sys of a few entries: what a computer with an FTDI adapter, an on-board UART,
// an 8250 name with no hardware, a console and a vanished adapter shows.
class PortasSeriaisTest : public ::testing::Test {
protected:
    void SetUp() override {
        char modelo[] = "/tmp/portas-seriais-XXXXXX";
        raiz_ = mkdtemp(modelo);
        fs::create_directories(Dev() / "serial" / "by-id");
        fs::create_directories(raiz_ / "drivers" / "ftdi_sio");
        fs::create_directories(raiz_ / "drivers" / "serial8250");
    }
    void TearDown() override { fs::remove_all(raiz_); }

    fs::path Dev() const { return raiz_ / "dev"; }
    fs::path Sys() const { return raiz_ / "sys"; }

    // A tty class entry; `driver` empty for a virtual one (no device behind it).
    void Tty(const std::string& nome, const std::string& driver, int tipo, bool comNo) {
        const fs::path classe = Sys() / "class" / "tty" / nome;
        fs::create_directories(classe);
        if (!driver.empty()) {
            const fs::path aparelho = raiz_ / "devices" / nome;
            fs::create_directories(aparelho);
            fs::create_directory_symlink(raiz_ / "drivers" / driver, aparelho / "driver");
            fs::create_directory_symlink(aparelho, classe / "device");
        }
        std::ofstream(classe / "type") << tipo << '\n';
        if (comNo) std::ofstream(Dev() / nome);
    }

    fs::path raiz_;
};

TEST_F(PortasSeriaisTest, ListsAdaptersAndRealUartsWithTheirStableNames) {
    Tty("ttyUSB0", "ftdi_sio", 0, true);
    Tty("ttyS0", "serial8250", 4, true);
    Tty("ttyS1", "serial8250", 0, true);   // a name without a UART
    Tty("tty1", "", 0, true);              // a console
    Tty("ttyACM0", "ftdi_sio", 0, false);  // unplugged: its node is gone
    const fs::path estavel = Dev() / "serial" / "by-id" / "usb-FTDI_FT232R-if00-port0";
    fs::create_symlink("../../ttyUSB0", estavel);

    const std::vector<PortaSerial> portas = ListaPortasSeriais(Dev(), Sys());

    ASSERT_EQ(portas.size(), 2u);
    EXPECT_EQ(portas[0].dispositivo, (Dev() / "ttyS0").string());
    EXPECT_EQ(portas[0].nome, portas[0].dispositivo);
    EXPECT_EQ(portas[0].driver, "serial8250");
    EXPECT_EQ(portas[1].dispositivo, (Dev() / "ttyUSB0").string());
    EXPECT_EQ(portas[1].nome, estavel.string());
    EXPECT_EQ(portas[1].driver, "ftdi_sio");
    EXPECT_TRUE(portas[1].acessivel);
}

TEST_F(PortasSeriaisTest, FoldersThatCannotBeReadGiveNoDevices) {
    EXPECT_TRUE(ListaPortasSeriais(raiz_ / "nada", raiz_ / "nada").empty());
}

}  // namespace
}  // namespace dativa
