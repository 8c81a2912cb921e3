#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringView>

namespace narute::sim {

// A request target as the service reads it: the path and the query
// parameters. An absolute-form target (what a client sends through a proxy,
// "http://host/path?query") is reduced to its path and query. Parameters are
// separated by "&" or by its HTML form "&amp;" (links copied from a page
// without decoding the entity still work); values are percent-decoded with
// "+" as a blank and read as code page 932.
class QueryTarget
{
public:
    static QueryTarget parse(QByteArrayView raw);

    bool isAbsoluteForm() const { return m_absolute; }
    // Origin form: path and query, e.g. "/result/?ad=13101&kw=..."; this is
    // what fault and force patterns are matched against.
    const QString &origin() const { return m_origin; }
    const QString &path() const { return m_path; }
    const QString &query() const { return m_query; }

    bool has(QStringView name) const;
    // The first value of the parameter, decoded; empty when absent.
    QString value(QStringView name) const;
    // The first value of the parameter as bytes, percent-decoded.
    QByteArray bytes(QStringView name) const;
    // Page number from "pg", 1 when absent or not a positive number.
    int page() const;

private:
    struct Param
    {
        QString name;
        QByteArray value;
    };
    bool m_absolute = false;
    QString m_origin;
    QString m_path;
    QString m_query;
    QList<Param> m_params;
};

// Percent-encodes bytes for a query value: letters, digits, "@" and "*-._"
// kept, a blank as "+", every other byte as "%XX".
QString percentEncode(QByteArrayView bytes);

} // namespace narute::sim
