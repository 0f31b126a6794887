/* Comlinka: the serial link to Tessel loggers.
 *
 * The library owns one serial port. A caller queues one frame with bSendMessage and polls
 * bReceiveMessage until the transaction ends; the library wakes the logger, discovers its
 * address, raises the line speed, sends the frame, checks the answer's CRC and retries, all
 * on its own tick thread. Every frame written or received is posted to the caller's message
 * sink as a FrameLogRecord. Plain C: no Qt, no C++ types cross this boundary.
 */
#ifndef COMLINKA_H
#define COMLINKA_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define COMLINKA_EXPORT __attribute__((visibility("default")))

/* Message sink owned by the program. Posta is called from the library's tick thread with
 * wParam 0 and lParam = the address of a FrameLogRecord; it must queue and return at once. */
typedef struct ComlinkaJanela {
    void (*Posta)(struct ComlinkaJanela* janela, uint32_t mensagem, uintptr_t wParam,
                  uintptr_t lParam);
} ComlinkaJanela;

/* Posted messages. The library posts only the first two; the program handles the family. */
enum {
    MSG_FRAME_SENT = 3024,
    MSG_FRAME_RECEIVED = 3025,
    MSG_DEVICE_CONNECTED = 3027,
    MSG_DEVICE_DISCONNECTED = 3028,
    MSG_STEP = 3029
};

/* Result codes of every export. */
enum {
    COMLINKA_OK = 0,
    COMLINKA_PARAMETRO = 1,     /* a pointer argument is null (bReceiveMessage: also busy) */
    COMLINKA_SEM_RECURSO = 2,   /* bInitNetwork could not get a resource */
    COMLINKA_NAO_LIBEROU = 3,   /* bEndNetwork could not release the resources */
    COMLINKA_BLOQUEADA = 4,     /* the library is not initialised */
    COMLINKA_ERRO_EXECUCAO = 5, /* bSendMessage could not queue the frame */
    COMLINKA_TIPO_INVALIDO = 6  /* bBufferToMessage got a record of an unknown kind */
};

/* AnswerStatus: what bReceiveMessage returns for the current transaction. */
enum {
    ANSWER_IDLE = 0,
    ANSWER_BUSY = 1,
    ANSWER_NONE = 2,  /* the logger stayed silent, or discovery found no logger */
    ANSWER_READY = 3, /* a frame with a valid CRC arrived */
    ANSWER_ERROR = 4  /* answers arrived, but with a bad CRC or a line error */
};

/* DllErrorWord bits, accumulated until bGetDllError or a successful bInitNetwork. */
enum {
    DLLERR_PORT_OPEN = 0x0002,
    DLLERR_PORT_SETTINGS = 0x0008,
    DLLERR_WRITE_EVENT = 0x0010,
    DLLERR_MODEM_RAISE = 0x0020,
    DLLERR_MODEM_DROP = 0x0040,
    DLLERR_IO = 0x0080,
    DLLERR_NO_WINDOW = 0x0100,
    DLLERR_TIMER = 0x0200,
    DLLERR_OVERLAP = 0x0400
};

/* bInitNetwork option mask: a set bit switches the item off. */
enum {
    COMLINKA_SEM_SERIAL = 0x01, /* serial receive engine */
    COMLINKA_SEM_ENLACE = 0x02, /* link protocol engine */
    COMLINKA_SEM_TIMER = 0x04,  /* tick thread: the host calls Run itself */
    COMLINKA_BLOQUEIA = 0x08    /* initialised state: send and receive answer 4 */
};

/* FrameLogRecord: [0] high byte of n+1, [1] low byte of n+1, [2] kind, [3..3+n) the frame
 * bytes, then the time stamp in ms, 4 bytes least significant first. A record stays valid
 * until its ring slot is reused 50 records later. */
enum {
    FRAMELOG_SENT = 0,
    FRAMELOG_RECEIVED = 1,
    FRAMELOG_ANSWER_ERROR = 2,
    FRAMELOG_TIMEOUT = 3,
    FRAMELOG_MAX_BYTES = 1000,
    FRAMELOG_SLOT_SIZE = 3 + FRAMELOG_MAX_BYTES + 4,
    FRAMELOG_RING_SLOTS = 50
};

/* Longest frame the library carries (CRC included), and the room bBufferToMessage needs
 * for a record of n bytes: 4 + 3n + 1. */
enum { COMLINKA_MAX_FRAME = 1000, COMLINKA_TEXT_SIZE = 4 + 3 * FRAMELOG_MAX_BYTES + 1 };

COMLINKA_EXPORT uint8_t bInitNetwork(ComlinkaJanela* window, const char* portName, uint8_t retries,
                                     uint16_t answerTimeoutMs, uint8_t tickMs, uint32_t optionMask);
COMLINKA_EXPORT uint8_t bEndNetwork(void);
COMLINKA_EXPORT uint8_t bSendMessage(uint8_t* frame, uint16_t length, uint8_t reconnect);
COMLINKA_EXPORT uint8_t bReceiveMessage(uint8_t* buffer, uint16_t* lengthOut);
COMLINKA_EXPORT uint8_t bBufferToMessage(const uint8_t* record, uint8_t* kindOut, char* text,
                                         uint32_t* timeOut);
COMLINKA_EXPORT uint8_t bGetDllError(uint32_t* errorOut);
COMLINKA_EXPORT uint8_t bGetDllVersion(uint16_t* versionOut, char* text, char* maker);
COMLINKA_EXPORT uint8_t bReadTick(uint16_t* tickOut);
COMLINKA_EXPORT void Run(void);

#ifdef __cplusplus
}
#endif

#endif /* COMLINKA_H */
