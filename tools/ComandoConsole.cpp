/*
 * Turns a console command and its parameter text into a typed request, or into the message
 * explaining the refusal. InterpretaParametros splits the text at commas and caps the field count.
 * It then checks that count against the command with ContagemAceita, and parses each field with
 * TextoParaInteiro. The first failure ends the work, so no partial request comes out.
 * ComandoPorNome gives a name the enumerator at the same position in NOMES_COMANDOS, so the array
 * and the enum must keep the same order.
 */
#include "ComandoConsole.h"

#include <cctype>
#include <limits>

#include "Textos.h"

namespace dativa {
namespace {

constexpr const char* EXCESSO = "O número de parâmetros excedeu ao máximo permitido.";
constexpr const char* INCOMPATIVEL =
    "O número de parâmetros é incompatível ao exigido pelo comando.";
constexpr int VALOR_INVALIDO = 227;

// The counts include the device address as the first field. WriteIntE2PROM needs at least one
// value after its three leading fields; MAXIMO_CAMPOS caps it at 15 values.
bool ContagemAceita(ComandoLogger c, std::size_t n) {
    switch (c) {
        case ComandoLogger::ReadE2PROMStatus:
        case ComandoLogger::Discovery:
        case ComandoLogger::Connect:
            return n == 2;
        case ComandoLogger::ReadExtE2PROM:
        case ComandoLogger::ReadRAM:
        case ComandoLogger::WriteRAM:
        case ComandoLogger::ReadIntE2PROM:
            return n == 3;
        case ComandoLogger::WriteIntE2PROM:
            return n >= 4;
        case ComandoLogger::WriteBitRAM:
            return n == 4;
        case ComandoLogger::Polling:
            return n == 1;
    }
    // Reached only by a value outside the enum, which is refused.
    return false;
}

std::string_view SemBrancos(std::string_view t) {
    // The cast to unsigned char keeps std::isspace defined for bytes above 127.
    while (!t.empty() && std::isspace(static_cast<unsigned char>(t.front())))
        t.remove_prefix(1);
    while (!t.empty() && std::isspace(static_cast<unsigned char>(t.back())))
        t.remove_suffix(1);
    return t;
}

}  // namespace

std::optional<ComandoLogger> ComandoPorNome(std::string_view nome) {
    for (std::size_t i = 0; i < NOMES_COMANDOS.size(); ++i)
        if (nome == NOMES_COMANDOS[i]) return static_cast<ComandoLogger>(i);
    return std::nullopt;
}

std::optional<int64_t> TextoParaInteiro(std::string_view texto) {
    texto = SemBrancos(texto);
    bool negativo = false;
    // The sign also applies to hexadecimal, so "-$1" gives -1.
    if (!texto.empty() && (texto.front() == '-' || texto.front() == '+')) {
        negativo = texto.front() == '-';
        texto.remove_prefix(1);
    }
    int base = 10;
    if (!texto.empty() && texto.front() == '$') {
        base = 16;
        texto.remove_prefix(1);
    } else if (texto.size() > 2 && texto[0] == '0' && (texto[1] == 'x' || texto[1] == 'X')) {
        base = 16;
        texto.remove_prefix(2);
    }
    if (texto.empty()) return std::nullopt;
    // A negative decimal may reach one past the positive maximum, so "-2147483648" is accepted
    // while "2147483648" is not. Hexadecimal goes up to 4294967295.
    const int64_t limite = base == 16 ? std::numeric_limits<uint32_t>::max()
                                      : int64_t{std::numeric_limits<int32_t>::max()} + negativo;
    int64_t valor = 0;
    for (char c : texto) {
        int digito;
        if (c >= '0' && c <= '9')
            digito = c - '0';
        else if (base == 16 && std::isxdigit(static_cast<unsigned char>(c)))
            digito = std::tolower(static_cast<unsigned char>(c)) - 'a' + 10;
        else
            return std::nullopt;
        valor = valor * base + digito;
        // The check runs after every digit, so valor never exceeds limite*16+15, which fits easily
        // in int64_t.
        if (valor > limite) return std::nullopt;
    }
    return negativo ? -valor : valor;
}

Interpretacao InterpretaParametros(ComandoLogger comando, const std::string& texto) {
    std::vector<std::string_view> partes;
    std::string_view resto = texto;
    // Empty text yields one empty field, and a trailing comma yields an empty last field;
    // TextoParaInteiro rejects both.
    for (;;) {
        const std::size_t virgula = resto.find(',');
        partes.push_back(resto.substr(0, virgula));
        // The cap is checked while splitting, so an overlong text stops at the 19th field.
        if (partes.size() > MAXIMO_CAMPOS) return {std::nullopt, EXCESSO};
        if (virgula == std::string_view::npos) break;
        resto.remove_prefix(virgula + 1);
    }
    // The count is judged before any value, so a wrong count is reported ahead of a bad number.
    if (!ContagemAceita(comando, partes.size())) return {std::nullopt, INCOMPATIVEL};
    PedidoConsole pedido{comando, {}};
    for (std::string_view parte : partes) {
        const auto valor = TextoParaInteiro(parte);
        if (!valor) return {std::nullopt, Texto(VALOR_INVALIDO)};
        pedido.campos.push_back(*valor);
    }
    return {std::move(pedido), {}};
}

}  // namespace dativa
