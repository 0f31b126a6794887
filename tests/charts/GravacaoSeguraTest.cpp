#include "GravacaoSegura.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

namespace dativa {
namespace {

namespace fs = std::filesystem;

// A user the tests can become when they run as root, to meet folders they may not write.
constexpr uid_t kNinguem = 65534;

class GravacaoSeguraTest : public ::testing::Test {
protected:
    void SetUp() override {
        pasta_ = fs::temp_directory_path() /
                 ("gravacao-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(pasta_);
        ::chmod(pasta_.c_str(), 0777);
    }
    void TearDown() override {
        std::error_code e;
        fs::permissions(pasta_, fs::perms::all, e);
        fs::remove_all(pasta_, e);
    }
    std::string Caminho(const std::string& nome) const { return (pasta_ / nome).string(); }
    static std::string Conteudo(const std::string& caminho) {
        std::ifstream f(caminho, std::ios::binary);
        return {std::istreambuf_iterator<char>(f), {}};
    }
    static void Escreve(const std::string& caminho, const std::string& bytes) {
        std::ofstream(caminho, std::ios::binary) << bytes;
    }
    // Names in the folder, so that a temporary file left behind shows.
    std::vector<std::string> Nomes(const fs::path& pasta) const {
        std::vector<std::string> nomes;
        for (const auto& e : fs::directory_iterator(pasta))
            nomes.push_back(e.path().filename().string());
        std::sort(nomes.begin(), nomes.end());
        return nomes;
    }
    // Runs `teste` in a child process, as another user when the tests run as root; the child's
    // exit status is `teste`'s answer.
    static bool NoFilho(const std::function<bool()>& teste) {
        const pid_t filho = ::fork();
        if (filho == 0) {
            if (::geteuid() == 0 && (::setgid(kNinguem) != 0 || ::setuid(kNinguem) != 0))
                ::_exit(2);
            ::_exit(teste() ? 0 : 1);
        }
        int estado = 0;
        ::waitpid(filho, &estado, 0);
        return WIFEXITED(estado) && WEXITSTATUS(estado) == 0;
    }

    fs::path pasta_;
};

TEST_F(GravacaoSeguraTest, ALinkIsFollowedToItsTarget) {
    fs::create_directories(pasta_ / "dados");
    Escreve(Caminho("dados/alvo.dtv"), "velho");
    struct Caso {
        const char* ligacao;
        const char* alvo;
    };
    const Caso casos[] = {
        {"relativa.dtv", "dados/alvo.dtv"},
        {"absoluta.dtv", nullptr},  // the absolute path of the target
        {"dupla.dtv", "relativa.dtv"},
    };
    for (const auto& c : casos) {
        const fs::path alvo = c.alvo ? fs::path(c.alvo) : pasta_ / "dados/alvo.dtv";
        fs::create_symlink(alvo, pasta_ / c.ligacao);
        const std::string novo = std::string("novo por ") + c.ligacao;
        ASSERT_TRUE(GravaArquivoSeguro(Caminho(c.ligacao), novo)) << c.ligacao;
        EXPECT_TRUE(fs::is_symlink(pasta_ / c.ligacao)) << c.ligacao;
        EXPECT_EQ(Conteudo(Caminho("dados/alvo.dtv")), novo) << c.ligacao;
    }
    EXPECT_EQ(Nomes(pasta_ / "dados"), std::vector<std::string>{"alvo.dtv"});
    // A link to a file not there yet makes the file.
    fs::create_symlink("dados/novo.dtv", pasta_ / "pendente.dtv");
    ASSERT_TRUE(GravaArquivoSeguro(Caminho("pendente.dtv"), "criado"));
    EXPECT_TRUE(fs::is_symlink(pasta_ / "pendente.dtv"));
    EXPECT_EQ(Conteudo(Caminho("dados/novo.dtv")), "criado");
    // A loop of links is no file.
    fs::create_symlink("laco-b", pasta_ / "laco-a");
    fs::create_symlink("laco-a", pasta_ / "laco-b");
    EXPECT_FALSE(GravaArquivoSeguro(Caminho("laco-a"), "x"));
}

TEST_F(GravacaoSeguraTest, OnlyARegularFileIsReplaced) {
    ASSERT_EQ(::mkfifo(Caminho("fila").c_str(), 0666), 0);
    fs::create_directories(pasta_ / "pasta");
    fs::create_symlink("fila", pasta_ / "para-fila");
    for (const char* nome : {"fila", "pasta", "para-fila"}) {
        const auto antes = fs::symlink_status(pasta_ / nome).type();
        EXPECT_FALSE(GravaArquivoSeguro(Caminho(nome), "bytes")) << nome;
        EXPECT_EQ(fs::symlink_status(pasta_ / nome).type(), antes) << nome;
    }
    EXPECT_EQ(Nomes(pasta_), (std::vector<std::string>{"fila", "para-fila", "pasta"}));
}

TEST_F(GravacaoSeguraTest, TheFileKeepsItsModeAndOwner) {
    Escreve(Caminho("a.dtv"), "velho");
    ::chmod(Caminho("a.dtv").c_str(), 0640);
    // Only root can hand the file to another owner; anyone keeps his own.
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(Caminho("a.dtv").c_str(), kNinguem, kNinguem), 0);
    }
    struct stat antes {};
    ::stat(Caminho("a.dtv").c_str(), &antes);
    ASSERT_TRUE(GravaArquivoSeguro(Caminho("a.dtv"), "novo"));
    struct stat depois {};
    ::stat(Caminho("a.dtv").c_str(), &depois);
    EXPECT_EQ(depois.st_mode & 07777, 0640u);
    EXPECT_EQ(depois.st_uid, antes.st_uid);
    EXPECT_EQ(depois.st_gid, antes.st_gid);
    EXPECT_EQ(Conteudo(Caminho("a.dtv")), "novo");
}

// The user may write the file but not its folder, or may not give a new file the file's
// owner: the file is rewritten where it is, and nothing is left behind.
TEST_F(GravacaoSeguraTest, FileIsRewrittenInPlaceWhenItCannotBeReplaced) {
    const bool root = ::geteuid() == 0;
    struct Caso {
        const char* nome;
        bool pastaGravavel;
    };
    for (const Caso c : {Caso{"pasta so de leitura", false}, Caso{"arquivo de outro", true}}) {
        if (c.pastaGravavel && !root) continue;  // only root can hand a file to another owner
        const fs::path pasta = pasta_ / (c.pastaGravavel ? "aberta" : "fechada");
        const fs::path copias = pasta_ / (std::string("copias-") + c.nome);
        fs::create_directories(pasta);
        fs::create_directories(copias);
        ::chmod(copias.c_str(), 0777);
        const std::string arquivo = (pasta / "a.dtv").string();
        Escreve(arquivo, "conteudo antigo");
        if (root) {
            // As the other user: the folder is root's; the file root's too but writable by
            // the group, or the other user's own.
            ::chmod(pasta.c_str(), c.pastaGravavel ? 0777 : 0755);
            if (c.pastaGravavel) {
                ::chown(arquivo.c_str(), 0, kNinguem);
                ::chmod(arquivo.c_str(), 0664);
            } else {
                ::chown(arquivo.c_str(), kNinguem, kNinguem);
            }
        } else {
            ::chmod(pasta.c_str(), 0555);
        }
        struct stat antes {};
        ::stat(arquivo.c_str(), &antes);
        ::setenv("TMPDIR", copias.c_str(), 1);
        EXPECT_TRUE(NoFilho([&] { return GravaArquivoSeguro(arquivo, "conteudo novo"); }))
            << c.nome;
        ::unsetenv("TMPDIR");
        struct stat depois {};
        ::stat(arquivo.c_str(), &depois);
        EXPECT_EQ(Conteudo(arquivo), "conteudo novo") << c.nome;
        EXPECT_EQ(depois.st_uid, antes.st_uid) << c.nome;
        EXPECT_EQ(depois.st_mode, antes.st_mode) << c.nome;
        EXPECT_EQ(Nomes(pasta), std::vector<std::string>{"a.dtv"}) << c.nome;
        EXPECT_TRUE(Nomes(copias).empty()) << c.nome;
    }
}

// Ctrl-C in the middle of a save ends the program without a temporary file beside the target.
TEST_F(GravacaoSeguraTest, InterruptDuringASaveLeavesNoTemporaryFile) {
    const std::string arquivo = Caminho("grande.dtv");
    Escreve(arquivo, "anterior");
    const pid_t filho = ::fork();
    if (filho == 0) {
        ::alarm(120);
        // A watcher interrupts the program as soon as a temporary file shows in the folder.
        std::thread([pasta = pasta_] {
            for (;;) {
                for (const auto& e : fs::directory_iterator(pasta))
                    if (e.path().extension() == ".tmp") ::kill(::getpid(), SIGINT);
                std::this_thread::yield();
            }
        }).detach();
        const std::string bytes(64 << 20, 'x');
        for (;;)
            GravaArquivoSeguro(arquivo, bytes);
    }
    int estado = 0;
    ::waitpid(filho, &estado, 0);
    ASSERT_TRUE(WIFSIGNALED(estado));
    EXPECT_EQ(WTERMSIG(estado), SIGINT);
    EXPECT_EQ(Nomes(pasta_), std::vector<std::string>{"grande.dtv"});
}

}  // namespace
}  // namespace dativa
