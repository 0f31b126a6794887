// dativa's own texts: the command line's help, its captions and its refusals.
#pragma once

namespace dativa::cli {

// Entries of the program's text table (base/Textos.h), so that the language pack gives them too.
inline constexpr int kTextoDescricao = 314;
// Each value is a key passed to Texto(); entries are grouped by use, not by number, so 423, 424
// and 503 sit among the 350s.
inline constexpr int kTextoRodape = 315;
inline constexpr int kTextoAjudaAjuda = 316;
// Help for --version only; the version line itself comes from LinhaVersao, not from the table.
inline constexpr int kTextoAjudaVersao = 317;
inline constexpr int kTextoAjudaPorta = 318;
inline constexpr int kTextoAjudaTrace = 319;
inline constexpr int kTextoAjudaInfo = 320;
inline constexpr int kTextoAjudaCollect = 321;
inline constexpr int kTextoAjudaSaidaDtv = 322;
inline constexpr int kTextoAjudaStop = 323;
inline constexpr int kTextoAjudaClock = 324;
inline constexpr int kTextoAjudaSet = 325;
inline constexpr int kTextoAjudaMonitor = 326;
inline constexpr int kTextoAjudaCount = 327;
inline constexpr int kTextoAjudaSend = 328;
inline constexpr int kTextoAjudaParametros = 329;
inline constexpr int kTextoAjudaConfigure = 330;
inline constexpr int kTextoAjudaTitle = 331;
inline constexpr int kTextoAjudaInput = 332;
inline constexpr int kTextoAjudaUnit = 333;
inline constexpr int kTextoAjudaScale = 334;
inline constexpr int kTextoAjudaDecimals = 335;
inline constexpr int kTextoAjudaInterval = 336;
inline constexpr int kTextoAjudaStart = 337;
inline constexpr int kTextoAjudaEnd = 338;
// Shared by --lower-alarm and --upper-alarm, which therefore show the same help.
inline constexpr int kTextoAjudaAlarme = 339;
inline constexpr int kTextoAjudaExport = 340;
inline constexpr int kTextoAjudaEntradaDtv = 341;
inline constexpr int kTextoAjudaSaidaExport = 342;
inline constexpr int kTextoAjudaCsv = 343;
// Printed by Recusa on the line after every refusal's reason.
inline constexpr int kTextoUsoCurto = 344;
inline constexpr int kTextoFaltaComando = 345;
// Followed directly by the offending word: an unknown command, or a command name send does not
// know.
inline constexpr int kTextoComandoDesconhecido = 346;
// Followed directly by the unknown option as it was typed.
inline constexpr int kTextoOpcaoDesconhecida = 347;
inline constexpr int kTextoArgumentoAMais = 348;
// Follows an option's name with nothing between them, as in "--port" + this text.
inline constexpr int kTextoPedeValor = 349;
// Followed by CLI11's own message for a line it could not parse.
inline constexpr int kTextoLinhaInvalida = 350;
// collect given neither -o nor --archive.
inline constexpr int kTextoCollectPede = 351;
// export missing its input chart file or its -o output.
inline constexpr int kTextoExportPede = 352;
inline constexpr int kTextoSendPede = 353;
// --count that is not a whole number from 1 to UINT32_MAX.
inline constexpr int kTextoCountPede = 354;
inline constexpr int kTextoSemPorta = 355;
inline constexpr int kTextoColetaInterrompida = 356;
inline constexpr int kTextoConfiguracaoInterrompida = 423;
inline constexpr int kTextoRelogioForaDaFaixa = 424;
inline constexpr int kTextoRelogioDesviado = 503;
inline constexpr int kTextoRotuloUso = 357;
inline constexpr int kTextoRotuloOPCOES = 358;
// Both the SUBCOMMAND label of the help and the name of send's first positional argument.
inline constexpr int kTextoRotuloCOMANDO = 359;
inline constexpr int kTextoRotuloCOMANDOS = 360;
inline constexpr int kTextoGrupoArgumentos = 361;
inline constexpr int kTextoGrupoOpcoes = 362;
inline constexpr int kTextoGrupoComandos = 363;
inline constexpr int kTextoRotuloObrigatorio = 364;
inline constexpr int kTextoRotuloTEXTO = 365;
// Value caption of --port in the help.
inline constexpr int kTextoRotuloPORTA = 366;
inline constexpr int kTextoRotuloARQUIVO = 367;
// Names the input argument of export and report, and is the value caption of collect's -o.
inline constexpr int kTextoRotuloARQUIVODtv = 368;
inline constexpr int kTextoRotuloVALOR = 369;
inline constexpr int kTextoAjudaReport = 495;
inline constexpr int kTextoAjudaSaidaReport = 496;
// report missing its input chart file or its -o output.
inline constexpr int kTextoReportPede = 497;
inline constexpr int kTextoSemAlarmes = 370;
inline constexpr int kTextoUnidadeDoModelo = 371;
inline constexpr int kTextoOu = 372;
inline constexpr int kTextoIntervaloDoModelo = 373;
inline constexpr int kTextoTituloLongo = 374;
inline constexpr int kTextoInputPede = 375;
inline constexpr int kTextoUnitLonga = 376;
inline constexpr int kTextoDecimalsPede = 377;
inline constexpr int kTextoRotuloPARAMETROS = 378;
inline constexpr int kTextoAjudaJson = 432;
inline constexpr int kTextoAjudaQuiet = 433;
inline constexpr int kTextoAjudaVerbose = 434;
inline constexpr int kTextoAjudaPorts = 435;
inline constexpr int kTextoAjudaAll = 436;
inline constexpr int kTextoAjudaArchive = 437;
// Refusal when --quiet and --verbose are both given.
inline constexpr int kTextoQuietOuVerbose = 438;
// More than one --port with a command other than collect.
inline constexpr int kTextoUmaPorta = 439;
// collect --all together with any --port.
inline constexpr int kTextoAllOuPort = 440;
// collect --archive together with -o.
inline constexpr int kTextoArchiveOuOutput = 441;
inline constexpr int kTextoSemPortas = 442;
inline constexpr int kTextoColetaSemResposta = 443;
inline constexpr int kTextoColetaFeita = 444;
// The collection table's column headings, in this order: port, serial, title, readings,
// first, last, file, outcome.
inline constexpr int kTextoColunaPorta = 445;

// Command names, the same in every language.
inline constexpr const char* kTextoAjudaComando = "bReadRAM, bWriteRAM, bReadIntE2PROM, ...";

}  // namespace dativa::cli
