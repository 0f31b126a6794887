/* The formula library's interface, shared by the program and libFORMEVAL_II.so.
 *
 * The library lists its formulas (NroTotalDeFormulas, InformaDados) and evaluates one over a
 * list of values (Calcula). Both sides are plain C so that a replacement library can be built
 * from this header alone. The program loads the library when it needs it and frees it right
 * after use.
 *
 * FORMULA is 1304 bytes with a fixed layout; its texts are short strings: one length byte and
 * up to 255 Windows-1252 bytes, not NUL-terminated.
 *
 * The list of values is built by the chart window, one entry per reading, and only lives for
 * the call: Quantidade entries at Valores (null when Quantidade is 0), in time order. Which
 * value slots carry readings is the record's channel choice (Canais after activation): 1 only
 * Valor1, 2 only Valor2, 3 both, 0 neither; an unused slot holds 0. Momento is the reading's
 * date-time in days since 30/12/1899 (fraction = time of day).
 */
#ifndef FORMEVAL_H
#define FORMEVAL_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct {
    unsigned char Tamanho; /* number of bytes used in Texto, 0..255 */
    char Texto[255];
} TEXTO_CURTO;

typedef struct {
    TEXTO_CURTO Nome;            /* shown in the dialog's list */
    TEXTO_CURTO Simbolos;        /* the formula in symbols */
    TEXTO_CURTO Descricao;       /* what it computes */
    TEXTO_CURTO NomeApresentado; /* shown by the chart beside the result */
    TEXTO_CURTO Unidade;         /* unit of the result */
    /* From the library: channels needed (0, 1 or 2). After activation: the channels chosen,
     * 1 channel 1, 2 channel 2, 3 both. */
    int32_t Canais;
    /* -1: evaluated at one reading. Otherwise evaluated over a range: the number of readings
     * it covers (0 from the library; the chart writes it before each evaluation). */
    int32_t Intervalo;
    int32_t Segundos;   /* acquisition interval in whole seconds, written by the chart */
    int32_t Indice;     /* position in the library's list */
    double InicioFaixa; /* start of the evaluated time range (date-time) */
} FORMULA;

typedef struct {
    double Valor1;  /* channel 1 value */
    double Valor2;  /* channel 2 value */
    double Momento; /* the reading's date-time */
} VALOR_FORMULA;

typedef struct {
    int32_t Quantidade;
    const VALOR_FORMULA* Valores;
} LISTA_VALORES;

#define FORMEVAL_TAMANHO_REGISTRO 1304

/* Number of formulas the library offers. */
int32_t NroTotalDeFormulas(void);
/* Fills the record of formula indice (0-based): its five texts and four integers. An index out
 * of range leaves an all-zero record. */
void InformaDados(int32_t indice, FORMULA* registro);
/* Evaluates the formula of the record over the list; the result is x87 extended precision.
 * 0 for an unknown formula, a null argument or a list it cannot evaluate (no readings). */
long double Calcula(const FORMULA* registro, const LISTA_VALORES* valores);

/* The same calls as the program finds them with dlsym. */
typedef int32_t (*NroTotalDeFormulasFn)(void);
typedef void (*InformaDadosFn)(int32_t indice, FORMULA* registro);
typedef long double (*CalculaFn)(const FORMULA* registro, const LISTA_VALORES* valores);

#ifdef __cplusplus
}  // extern "C"

static_assert(sizeof(TEXTO_CURTO) == 256);
static_assert(offsetof(FORMULA, Nome) == 0);
static_assert(offsetof(FORMULA, Simbolos) == 256);
static_assert(offsetof(FORMULA, Descricao) == 512);
static_assert(offsetof(FORMULA, NomeApresentado) == 768);
static_assert(offsetof(FORMULA, Unidade) == 1024);
static_assert(offsetof(FORMULA, Canais) == 1280);
static_assert(offsetof(FORMULA, Intervalo) == 1284);
static_assert(offsetof(FORMULA, Segundos) == 1288);
static_assert(offsetof(FORMULA, Indice) == 1292);
static_assert(offsetof(FORMULA, InicioFaixa) == 1296);
static_assert(sizeof(FORMULA) == FORMEVAL_TAMANHO_REGISTRO);
static_assert(sizeof(VALOR_FORMULA) == 24);
#endif

#endif /* FORMEVAL_H */
