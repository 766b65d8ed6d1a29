// Which document type's template opens a file: legacy files by extension, native files by their header.
#include <gtest/gtest.h>

#include "engine/data/CData_DoubleTS.h"
#include "engine/documents/DocTemplateMatch.h"
#include "engine/documents/tests/DocTestSupport.h"
#include "framework/core/tests/CoreTestSupport.h"
#include "testing/TempFolder.h"

namespace {

// A document of a freely chosen type with one sample, so that a saved file has data. It does not
// delete itself on closing, since tests also create it on the stack.
class TypedDoc : public CDocBase {
public:
    explicit TypedDoc(int docType) : CDocBase(L"Typed", docType)
    {
        m_bAutoDelete = false;
        AddSeries(std::make_unique<CData_DoubleTS>());
        GetData()->Add(1.0, 0.0);
    }
};

class DocTemplateMatch : public testing::Test {
protected:
    CDocTemplate::Confidence Rate(CDocTemplate& docTemplate, int docType, const CString& path)
    {
        // Starts as a non-null dummy that is never dereferenced: finding null afterwards proves
        // that the rating wrote the pointer, not that it was null all along.
        CDocument* match = reinterpret_cast<CDocument*>(1);
        const CDocTemplate::Confidence confidence = RateFileForDocType(docTemplate, docType, path, match);
        if (confidence != CDocTemplate::yesAlreadyOpen) {
            EXPECT_EQ(match, nullptr);
        }
        return confidence;
    }
    // A native file of a document of the type at the path.
    void Save(int docType, const CString& path)
    {
        // The document is gone when Save returns, so the ratings that follow have just the file to
        // go by.
        TypedDoc doc(docType);
        ASSERT_TRUE(doc.OnSaveDocument(path));
    }

    TempFolder folder;
    RecordedMessageBoxes boxes;
    CDocTemplate singleShot{L"\nSingleShot\n", [] { return new TypedDoc(DocTypeSingleShot); }};
    CDocTemplate adev{L"\nADEV\n", [] { return new TypedDoc(DocTypeAdev); }};
};

}

TEST_F(DocTemplateMatch, ANativeFileGoesToTheTemplateOfItsMeasurementMode)
{
    const CString path = folder.PathOf(L"adev.zl3");
    Save(DocTypeAdev, path);
    EXPECT_EQ(Rate(adev, DocTypeAdev, path), CDocTemplate::yesAttemptNative);
    EXPECT_EQ(Rate(singleShot, DocTypeSingleShot, path), CDocTemplate::noAttempt);

    // Rewritten at the same path as another type, the file is read again.
    Save(DocTypeSingleShot, path);
    EXPECT_EQ(Rate(adev, DocTypeAdev, path), CDocTemplate::noAttempt);
    EXPECT_EQ(Rate(singleShot, DocTypeSingleShot, path), CDocTemplate::yesAttemptNative);

    // Content without a readable header and a missing file are both turned down, not reported as
    // errors.
    TempFolder::WriteBytes(path, "not a document");
    EXPECT_EQ(Rate(singleShot, DocTypeSingleShot, path), CDocTemplate::noAttempt);
    EXPECT_EQ(Rate(singleShot, DocTypeSingleShot, folder.PathOf(L"missing.zl3")), CDocTemplate::noAttempt);
}

TEST_F(DocTemplateMatch, ALegacyFileGoesToTheTemplateOfItsExtensionAndTsdToNone)
{
    // None of these files exists, so the extension alone decides, and upper case counts the same
    // as lower case.
    EXPECT_EQ(Rate(singleShot, DocTypeSingleShot, folder.PathOf(L"run.SSD")), CDocTemplate::yesAttemptNative);
    EXPECT_EQ(Rate(adev, DocTypeAdev, folder.PathOf(L"run.ssd")), CDocTemplate::noAttempt);
    for (const wchar_t* name : {L"run.tsd", L"run.tot"})
        for (int docType = DocTypeSingleShot; docType < DocTypeNone; ++docType)
            EXPECT_EQ(Rate(singleShot, docType, folder.PathOf(name)), CDocTemplate::noAttempt);
}

TEST_F(DocTemplateMatch, AnOpenDocumentIsFoundAgain)
{
    const CString path = folder.PathOf(L"adev.zl3");
    Save(DocTypeAdev, path);
    TypedDoc open(DocTypeAdev);
    // The path must be set for the template to recognise the document by it. The rating function
    // is called directly here because the test needs the match that Rate keeps to itself.
    open.SetPathName(path);
    adev.AddDocument(&open);
    CDocument* match = nullptr;
    EXPECT_EQ(RateFileForDocType(adev, DocTypeAdev, path, match), CDocTemplate::yesAlreadyOpen);
    EXPECT_EQ(match, &open);
    // The local document is destroyed before the fixture's template, which would be left with a
    // dangling pointer.
    adev.RemoveDocument(&open);
}

TEST(PeekMeasMode, ReadsTheModeOfTheHeaderOrGivesNone)
{
    // A leading blank before the number is accepted. A missing attribute, a word, a number too
    // large for an int (99999999999 is above 2147483647) and a root other than FileDescription all
    // give DocTypeNone.
    const std::pair<const wchar_t*, int> cases[] = {
        {L"<FileDescription><Data MeasMode=\"13\"/></FileDescription>", 13},
        {L"<?xml version=\"1.0\"?><FileDescription><Application/><Data MeasMode=\" 7\" Samples=\"1\"/></FileDescription>", 7},
        {L"<FileDescription><Data/></FileDescription>", DocTypeNone},
        {L"<FileDescription><Data MeasMode=\"thirteen\"/></FileDescription>", DocTypeNone},
        {L"<FileDescription><Data MeasMode=\"99999999999\"/></FileDescription>", DocTypeNone},
        {L"<Other><Data MeasMode=\"13\"/></Other>", DocTypeNone},
        {L"not xml at all", DocTypeNone},
        {L"", DocTypeNone},
    };
    for (const auto& [line, mode] : cases) EXPECT_EQ(PeekMeasMode(line), mode);
}

TEST_F(DocTemplateMatch, TheTemplateOfAFileTypeRatesItsFiles)
{
    // This template carries its document type itself, so MatchDocType needs just the path and the
    // match.
    CZLDocTemplate<CDocTemplate> waveform(DocTypeWaveform, L"\nWaveform\n", [] { return new TypedDoc(DocTypeWaveform); });
    CDocument* match = nullptr;
    EXPECT_EQ(waveform.MatchDocType(folder.PathOf(L"scope.wad"), match), CDocTemplate::yesAttemptNative);
    EXPECT_EQ(waveform.MatchDocType(folder.PathOf(L"run.rsd"), match), CDocTemplate::noAttempt);
    // Written only now: the two ratings above had no file to read.
    TempFolder::WriteBytes(folder.PathOf(L"scope.wad"), "1 2 a\n3 4 b\n");
    CDocument* opened = waveform.OpenDocumentFile(folder.PathOf(L"scope.wad"), false);
    ASSERT_NE(opened, nullptr);
    // Two lines give two samples. The constructor had already added one, so loading replaces the
    // content; appending would give 3.
    EXPECT_EQ(static_cast<TypedDoc*>(opened)->GetData()->GetCount(), 2u);
    // The same path was rated yesAttemptNative before; being open takes precedence over the
    // extension.
    EXPECT_EQ(waveform.MatchDocType(folder.PathOf(L"scope.wad"), match), CDocTemplate::yesAlreadyOpen);
    EXPECT_EQ(match, opened);
    // Taken off the template's list first, then deleted by hand, because the document does not
    // delete itself.
    waveform.RemoveDocument(opened);
    delete opened;
}
