#pragma once
// The document type ids and the hints with which a document tells its views what happened.
// The ids 0 to 9 are the capture-mode ids of the measurement modes (3 and 4 are not used).

enum DocType : int {
    DocTypeSingleShot = 0,
    DocTypeRepetitive = 1,
    DocTypeWaveform = 2,
    DocTypeMda = 5,
    DocTypeFm = 6,
    DocTypeBurst = 7,
    DocTypeTie = 8,
    DocTypeFsk = 9,
    DocTypeSmooth = 10,
    DocTypeFft = 11,
    DocTypeHistogram = 12,
    DocTypeAdev = 13,
    DocTypeMadev = 14,
    DocTypeTdev = 15,
    DocTypeRtie = 16,
    DocTypeMtie = 17,
    DocTypeMrtie = 18,
    DocTypeOverlappingAdev = 19,
    DocTypeNone = 20,  // no type: the value of the mode manager's "no mode"
};

enum DocHint : int {
    DocHintStarted = 0,      // a capture or calculation has started
    DocHintFinished = 1,     // it has ended
    DocHintDataChanged = 2,  // samples were added or replaced
    DocHintLoaded = 3,       // the document was read from a file
    DocHintProgress = 4,     // the calculation progress moved
};
