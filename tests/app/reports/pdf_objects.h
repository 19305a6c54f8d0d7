// What a PDF is made of, read from the file itself: each page's drawing operators (its content
// stream inflated) and the size of every embedded image. Enough for the PDFs Qt writes: numbered
// objects, streams with a direct or indirect /Length, Flate-compressed content.
#pragma once

#include <zlib.h>

#include <QByteArray>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <map>
#include <vector>

struct PdfImage {
    int width = 0;
    int height = 0;
    bool isMask = false;  // the alpha channel of another image
};

struct PdfStructure {
    bool readable = false;
    std::vector<QByteArray> pageContents;  // inflated, in page order
    std::vector<PdfImage> images;
};

inline QByteArray inflated(const QByteArray& compressed) {
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) return {};
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
    stream.avail_in = static_cast<uInt>(compressed.size());
    QByteArray out;
    char buffer[65536];
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof buffer;
        status = inflate(&stream, Z_NO_FLUSH);
        out.append(buffer, static_cast<int>(sizeof buffer - stream.avail_out));
    }
    inflateEnd(&stream);
    return status == Z_STREAM_END ? out : QByteArray();
}

inline PdfStructure readPdfStructure(const QString& path) {
    PdfStructure pdf;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return pdf;
    const QByteArray bytes = file.readAll();

    // Every object's text from "N 0 obj" to its "endobj" (a stream's data may hold anything, so
    // the end of a stream object is found through its length).
    std::map<int, QByteArray> objects;
    // Every byte one character (fromLatin1 of the array itself would stop at the first NUL).
    const QString text = QString::fromLatin1(bytes.constData(), bytes.size());
    const QRegularExpression start("(\\d+) 0 obj\\s");
    auto found = start.globalMatch(text);
    std::vector<std::pair<int, int>> starts;
    while (found.hasNext()) {
        const auto match = found.next();
        starts.emplace_back(match.captured(1).toInt(), match.capturedEnd());
    }
    for (std::size_t i = 0; i < starts.size(); ++i) {
        const int from = starts[i].second;
        const int to = i + 1 < starts.size() ? starts[i + 1].second : bytes.size();
        objects[starts[i].first] = bytes.mid(from, to - from);
    }
    const auto integerObject = [&objects](int number) {
        return objects.count(number)
                   ? objects[number].left(objects[number].indexOf("endobj")).trimmed().toInt()
                   : -1;
    };
    // An object's text before its stream, if it has one.
    const auto dictionaryOf = [](const QByteArray& object) {
        const int stream = object.indexOf("stream");
        return stream < 0 ? object : object.left(stream);
    };
    const auto dictionaryInt = [&](const QByteArray& object, const char* key) {
        const QRegularExpression value(QString("/%1 (\\d+)( 0 R)?").arg(key));
        const QByteArray dictionary = dictionaryOf(object);
        const auto match =
            value.match(QString::fromLatin1(dictionary.constData(), dictionary.size()));
        if (!match.hasMatch()) return std::make_pair(-1, false);
        return std::make_pair(match.captured(1).toInt(), !match.captured(2).isEmpty());
    };
    const auto streamOf = [&](const QByteArray& object) {
        const int at = object.indexOf("stream");
        const auto [length, indirect] = dictionaryInt(object, "Length");
        if (at < 0 || length < 0) return QByteArray();
        int data = at + 6;
        if (object[data] == '\r') ++data;
        if (object[data] == '\n') ++data;
        const QByteArray raw = object.mid(data, indirect ? integerObject(length) : length);
        return dictionaryOf(object).contains("/FlateDecode") ? inflated(raw) : raw;
    };

    int pagesObject = -1;
    for (const auto& [number, object] : objects) {
        const QByteArray dictionary = dictionaryOf(object);
        if (dictionary.contains("/Subtype /Image")) {
            pdf.images.push_back({dictionaryInt(object, "Width").first,
                                  dictionaryInt(object, "Height").first,
                                  dictionary.contains("/ColorSpace /DeviceGray")});
        }
        if (dictionary.contains("/Type /Pages")) pagesObject = number;
    }
    if (pagesObject < 0) return pdf;
    const auto kids = QRegularExpression("/Kids\\s*\\[([^\\]]*)\\]")
                          .match(QString::fromLatin1(objects[pagesObject]))
                          .captured(1);
    auto pages = QRegularExpression("(\\d+) 0 R").globalMatch(kids);
    while (pages.hasNext()) {
        const QByteArray page = objects[pages.next().captured(1).toInt()];
        const auto contents = QRegularExpression("/Contents (\\d+) 0 R").match(page);
        pdf.pageContents.push_back(
            contents.hasMatch() ? streamOf(objects[contents.captured(1).toInt()]) : QByteArray());
    }
    pdf.readable = true;
    return pdf;
}

// How often content uses the operator op ("l" line to, "c" curve to, "re" rectangle, "S" stroke,
// "f" fill, "Tj" show text, "Do" draw an image), each counted where it ends a line.
inline int operatorCount(const QByteArray& content, const char* op) {
    int count = 0;
    for (const QByteArray& line : content.split('\n')) {
        const QByteArray trimmed = line.trimmed();
        if (trimmed == op || trimmed.endsWith(QByteArray(" ") + op)) ++count;
    }
    return count;
}
