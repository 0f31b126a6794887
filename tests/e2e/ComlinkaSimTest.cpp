// The shipped library against tessel-sim on a pseudo-terminal, in real time.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <thread>

#include "Biblioteca.h"
#include "ComCrc.h"
#include "Simulador.h"

namespace teste {
namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<uint8_t>;

// Reads the logger clock: RAM 0xA0, two words.
const Bytes kLeRelogio = {0, 0, 0, 0, 'R', 0x00, 0xA0, 0x02};

std::vector<Bytes> Quadros(const std::vector<Registro>& rs, uint32_t mensagem) {
    std::vector<Bytes> q;
    for (const auto& r : rs)
        if (r.mensagem == mensagem) q.emplace_back(r.bytes.begin() + 3, r.bytes.end() - 4);
    return q;
}

class ContraSimulador : public ::testing::Test {
protected:
    PastaTemporaria pasta;
    std::unique_ptr<Simulador> sim;
    std::unique_ptr<Biblioteca> lib;
    Coletor coletor;

    void Inicia(std::vector<std::string> faltas = {}) {
        std::vector<std::string> args = {"--state", pasta / "logger.json"};
        args.insert(args.end(), faltas.begin(), faltas.end());
        sim = std::make_unique<Simulador>(args);
        ::setenv("COMLINKA_COM1", sim->Caminho().c_str(), 1);
        lib = std::make_unique<Biblioteca>();
        ASSERT_EQ(lib->Init(&coletor, "COM1", 4, 250, 0, 0), COMLINKA_OK);
    }
    void TearDown() override {
        if (lib) lib->End();
        ::unsetenv("COMLINKA_COM1");
    }
    // One transaction, and the records it posted, printed as the frame trace shows them.
    std::vector<Registro> Troca(const char* quando, Transacao& t) {
        t = Executa(*lib, kLeRelogio);
        std::this_thread::sleep_for(50ms);  // the answer's record is posted as it closes
        auto rs = coletor.Tira();
        std::cout << "  " << quando << " (" << t.duracao.count() << " ms):\n";
        for (const auto& r : rs)
            std::cout << "    " << Linha(*lib, r) << "\n";
        return rs;
    }
};

TEST_F(ContraSimulador, ConnectionIsMadeOnceKeptAliveAndRemadeAfterIdle) {
    Inicia();
    Transacao t1, t2, t3;
    const auto primeira = Troca("first frame after start", t1);
    ASSERT_EQ(t1.status, ANSWER_READY);
    ASSERT_EQ(t1.resposta.size(), 7u + 4u);  // address, 'R', two words, CRC

    const auto enviados = Quadros(primeira, MSG_FRAME_SENT);
    const auto recebidos = Quadros(primeira, MSG_FRAME_RECEIVED);
    ASSERT_EQ(enviados.size(), 3u);
    ASSERT_EQ(recebidos.size(), 3u);
    EXPECT_EQ(enviados[0], ComCrc({0xFF, 0xFF, 0xFF, 0xFF, 0x44, 0x00, 0x00, 0x00}));
    const Bytes endereco(recebidos[0].begin(), recebidos[0].begin() + 4);
    Bytes conecta = endereco;
    conecta.insert(conecta.end(), {0x43, 0x00, 0x3E, 0x00});
    EXPECT_EQ(enviados[1], ComCrc(conecta));
    Bytes quadro = endereco;
    quadro.insert(quadro.end(), kLeRelogio.begin() + 4, kLeRelogio.end());
    EXPECT_EQ(enviados[2], ComCrc(quadro));
    EXPECT_EQ(recebidos[1][5], 0x20);  // the simulator chose 115200
    EXPECT_EQ(recebidos[2], t1.resposta);

    // Within the connection's lifetime the next frame goes straight out.
    std::this_thread::sleep_for(5s);
    const auto segunda = Troca("5 s later", t2);
    ASSERT_EQ(t2.status, ANSWER_READY);
    EXPECT_EQ(Quadros(segunda, MSG_FRAME_SENT).size(), 1u);
    EXPECT_LT(t2.duracao, 1000ms);  // no preamble (1 s at 9600) went out

    // After 12 s of silence the library has gone back to 9600: a whole new connection.
    std::this_thread::sleep_for(12s);
    const auto terceira = Troca("12 s later", t3);
    ASSERT_EQ(t3.status, ANSWER_READY);
    const auto enviados3 = Quadros(terceira, MSG_FRAME_SENT);
    ASSERT_EQ(enviados3.size(), 3u);
    EXPECT_EQ(enviados3[0][4], 0x44);
    EXPECT_GE(t3.duracao, 1100ms);  // 600 ms pause and 500 ms settle at least

    EXPECT_EQ(lib->End(), COMLINKA_OK);
    lib.reset();
}

struct CasoFalta {
    const char* nome;
    std::vector<std::string> opcoes;
    uint8_t status;
};

class Falta : public ContraSimulador, public ::testing::WithParamInterface<CasoFalta> {};

TEST_P(Falta, TransactionEndsWithAFailureStatus) {
    Inicia(GetParam().opcoes);
    const Transacao t = Executa(*lib, kLeRelogio, 0, 30s);
    EXPECT_EQ(t.status, GetParam().status);
}

INSTANTIATE_TEST_SUITE_P(Simulador, Falta,
                         ::testing::Values(CasoFalta{"silencio", {"--silent", "100"}, ANSWER_NONE},
                                           CasoFalta{"crc", {"--bad-crc", "100"}, ANSWER_ERROR},
                                           CasoFalta{"lixo", {"--garbage", "100"}, ANSWER_ERROR},
                                           CasoFalta{"atraso", {"--late", "3000"}, ANSWER_NONE},
                                           CasoFalta{"sem_logger",
                                                     {"--silent", "1000", "--fault-commands", "D"},
                                                     ANSWER_NONE}),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST_F(ContraSimulador, HangUpDuringASessionEndsTheTransactionWithAnError) {
    Inicia({"--hangup-after", "1"});
    ASSERT_EQ(Executa(*lib, kLeRelogio).status, ANSWER_READY);
    EXPECT_EQ(Executa(*lib, kLeRelogio, 0, 30s).status, ANSWER_ERROR);
    // The new terminal of the simulator can be opened once the library lets go of the old one.
    const std::string novo = sim->ProximaLinha();
    ASSERT_FALSE(novo.empty());
    ASSERT_EQ(lib->End(), COMLINKA_OK);
    ::setenv("COMLINKA_COM1", novo.c_str(), 1);
    ASSERT_EQ(lib->Init(&coletor, "COM1", 4, 250, 0, 0), COMLINKA_OK);
    EXPECT_EQ(Executa(*lib, kLeRelogio).status, ANSWER_READY);
}

TEST_F(ContraSimulador, UnloadingWithASessionRunningReleasesThePort) {
    Inicia();
    ASSERT_EQ(Executa(*lib, kLeRelogio).status, ANSWER_READY);
    lib.reset();  // no bEndNetwork
    lib = std::make_unique<Biblioteca>();
    ASSERT_EQ(lib->Init(&coletor, "COM1", 4, 250, 0, 0), COMLINKA_OK);
    EXPECT_EQ(Executa(*lib, kLeRelogio).status, ANSWER_READY);
}

TEST_F(ContraSimulador, PortTakenByAnotherSessionIsRefused) {
    Inicia();
    Biblioteca outra;  // same library object: a second start is refused while one runs
    Coletor c2;
    EXPECT_EQ(outra.Init(&c2, "COM1", 4, 250, 0, 0), COMLINKA_SEM_RECURSO);
    EXPECT_EQ(Executa(*lib, kLeRelogio).status, ANSWER_READY);
}

}  // namespace
}  // namespace teste
