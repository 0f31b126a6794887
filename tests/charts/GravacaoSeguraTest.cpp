#include "GravacaoSegura.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sys/resource.h>
#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>

#include <thread>

#include "ArquivoDtv.h"
#include "Coleta.h"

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

// A name as long as the file system allows (255 bytes), in one-byte and two-byte characters,
// is saved new and saved again over itself: the temporary name beside it is cut to fit.
TEST_F(GravacaoSeguraTest, NamesUpToTheLongestTheFolderTakesAreSaved) {
    for (const size_t tamanho : {200u, 230u, 243u, 244u, 250u, 254u, 255u}) {
        for (const bool acentos : {false, true}) {
            SCOPED_TRACE(testing::Message() << tamanho << " bytes, accents " << acentos);
            std::string nome = acentos ? std::string(tamanho % 2 + 4, 'a') : "";
            while (nome.size() + 4 < tamanho)
                nome += acentos ? "\xC3\xA7" : "b";  // "ç"
            nome += ".dtv";
            ASSERT_EQ(nome.size(), tamanho);
            ASSERT_TRUE(GravaArquivoSeguro(Caminho(nome), "primeiro"));
            ASSERT_TRUE(GravaArquivoSeguro(Caminho(nome), "segundo"));
            EXPECT_EQ(Conteudo(Caminho(nome)), "segundo");
            EXPECT_EQ(Nomes(pasta_), std::vector<std::string>{nome});
            fs::remove(pasta_ / nome);
        }
    }
}

// A signal at any moment of a save of a large chart, by replacement or in place: the file is
// whole, old or (once renamed) new, and nothing else is left, neither beside it nor in the
// temporary folder. An interrupt, termination or hang-up then ends the program as it would
// have; a file-size limit, reached or sent, fails the save and the program goes on.
TEST_F(GravacaoSeguraTest, ASignalDuringASaveLeavesTheFileWholeAndNothingElse) {
    COLETA grande;
    grande.NumCanais = 1;
    for (int i = 0; i < 65536; ++i)
        grande.Leituras.push_back({i * 0.01, 0, 38000 + i / 1440.0});
    const std::string novo = TextoDtv(grande);
    const std::string antigo = "conteudo antigo\r\n";
    enum class Momento { TemporarioAparece, ArquivoMuda, Limite };
    struct Caso {
        int sinal;
        bool noLugar;
        Momento momento;
    };
    std::vector<Caso> casos;
    for (const bool noLugar : {false, true}) {
        for (const int sinal : {SIGINT, SIGTERM, SIGHUP, SIGXFSZ})
            casos.push_back({sinal, noLugar, Momento::TemporarioAparece});
        if (noLugar)
            for (const int sinal : {SIGINT, SIGHUP, SIGXFSZ})
                casos.push_back({sinal, noLugar, Momento::ArquivoMuda});
        casos.push_back({SIGXFSZ, noLugar, Momento::Limite});
    }
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << "signal " << c.sinal << (c.noLugar ? " in place" : "")
                                        << ", moment " << static_cast<int>(c.momento));
        const fs::path pasta = pasta_ / ("p" + std::to_string(n));
        const fs::path copias = pasta_ / ("c" + std::to_string(n++));
        fs::create_directories(pasta);
        fs::create_directories(copias);
        ::chmod(copias.c_str(), 0777);
        const std::string arquivo = (pasta / "grande.dtv").string();
        Escreve(arquivo, antigo);
        // In place: the folder may not be written, the file may (as another user under root).
        // Replaced: the file is that user's own.
        ::chmod(arquivo.c_str(), 0666);
        if (!c.noLugar && ::geteuid() == 0) ::chown(arquivo.c_str(), kNinguem, kNinguem);
        ::chmod(pasta.c_str(), c.noLugar ? 0555 : 0777);
        ::setenv("TMPDIR", copias.c_str(), 1);
        const pid_t filho = ::fork();
        if (filho == 0) {
            ::alarm(60);
            if (::geteuid() == 0 && (::setgid(kNinguem) != 0 || ::setuid(kNinguem) != 0))
                ::_exit(2);
            // A file-size signal sent after the save is over finds it ignored.
            ::signal(SIGXFSZ, SIG_IGN);
            if (c.momento == Momento::Limite) {
                const rlimit limite{novo.size() / 2, novo.size() / 2};
                ::setrlimit(RLIMIT_FSIZE, &limite);
            } else {
                std::thread([&c, pasta, copias, arquivo, tamanho = antigo.size()] {
                    for (;;) {
                        bool agora = false;
                        if (c.momento == Momento::TemporarioAparece) {
                            for (const fs::path& p : {pasta, copias})
                                for (const auto& e : fs::directory_iterator(p))
                                    agora = agora || e.path().filename() != "grande.dtv";
                        } else {
                            struct stat st {};
                            agora = ::stat(arquivo.c_str(), &st) == 0 &&
                                    static_cast<size_t>(st.st_size) != tamanho;
                        }
                        if (agora) {
                            ::kill(::getpid(), c.sinal);
                            return;
                        }
                    }
                }).detach();
            }
            const bool gravado = GravaArquivoSeguro(arquivo, novo);
            ::_exit(gravado ? 0 : 1);
        }
        int estado = 0;
        ::waitpid(filho, &estado, 0);
        ::unsetenv("TMPDIR");
        if (c.sinal == SIGXFSZ) {
            // The save failed and the program went on; a signal sent late missed the save.
            ASSERT_TRUE(WIFEXITED(estado));
            const bool falhou = WEXITSTATUS(estado) == 1;
            EXPECT_TRUE(falhou || c.momento != Momento::Limite);
            EXPECT_EQ(Conteudo(arquivo), falhou ? antigo : novo);
        } else if (WIFEXITED(estado)) {
            // The signal came after the save was over, as the program ended: the new file.
            EXPECT_EQ(WEXITSTATUS(estado), 0);
            EXPECT_EQ(Conteudo(arquivo), novo);
        } else {
            ASSERT_TRUE(WIFSIGNALED(estado));
            EXPECT_EQ(WTERMSIG(estado), c.sinal);
            const std::string agora = Conteudo(arquivo);
            EXPECT_TRUE(agora == antigo || agora == novo) << agora.size() << " bytes";
        }
        EXPECT_EQ(Nomes(pasta), std::vector<std::string>{"grande.dtv"});
        EXPECT_TRUE(Nomes(copias).empty());
        ::chmod(pasta.c_str(), 0777);
    }
}

}  // namespace
}  // namespace dativa
