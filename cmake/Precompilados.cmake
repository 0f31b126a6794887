# Qt's and QCustomPlot's headers are most of what a window file costs to compile (about 60 %
# of TFormGrafico.cpp). The window libraries share one precompiled copy of them: they are
# compiled with the same options and definitions, which a precompiled header requires (a
# mismatch is an error through -Winvalid-pch, never a silent slow build).
set(DATIVA_JANELAS_PRECOMPILADAS
    chartengine dativa_configuracao dativa_ferramentas dativa_graficos dativa_janelas
    dativa_janelas_comuns dativa_juncao dativa_relatorio)

function(dativa_precompila_janelas)
    add_library(dativa_precompilados STATIC ${PROJECT_SOURCE_DIR}/cmake/Precompilados.cpp)
    target_compile_options(dativa_precompilados PRIVATE ${DATIVA_WARNINGS})
    target_link_libraries(dativa_precompilados PRIVATE
        Qt6::Widgets Qt6::PrintSupport QCustomPlotQt6::QCustomPlotQt6)
    target_precompile_headers(dativa_precompilados PRIVATE
        <QtWidgets> <QtPrintSupport> <qcustomplot.h>)
    foreach(alvo IN LISTS DATIVA_JANELAS_PRECOMPILADAS)
        target_precompile_headers(${alvo} REUSE_FROM dativa_precompilados)
    endforeach()
endfunction()
