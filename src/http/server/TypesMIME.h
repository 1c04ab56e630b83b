// The MIME types of file extensions: a table of main types ("image"), each
// with its sub-types ("png") and their extensions (without dot), searched in
// the order they were added; TTypesMIMECourants holds the program's table.
//
// Threads: a table is read from any thread once made; the program's table is
// made on first use and freed by LibererMemoire or at the end, on the main
// thread.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "core/objects/ClasseFinalisable.h"
#include "core/objects/Objet.h"

namespace ks {

class TTypesMIME : public TObject {
  KS_CLASSE_DECLAREE(TTypesMIME, TObject)
 public:
  class TSousTypeMIME {
   public:
    TSousTypeMIME(QString aNom, QStringList aExtensions) : FNom(std::move(aNom)), FExtensions(std::move(aExtensions)) {}
    const QString& Nom() const { return FNom; }
    // True when aExtension is one of the extensions, ignoring case.
    bool ContientLExtension(const QString& aExtension) const;

   private:
    QString FNom;
    QStringList FExtensions;
  };

  class TTypeMIMEPrincipal {
   public:
    explicit TTypeMIMEPrincipal(QString aNom, std::vector<std::unique_ptr<TSousTypeMIME>> aSousTypes = {});
    const QString& Nom() const { return FNom; }
    void AjouterSousType(std::unique_ptr<TSousTypeMIME> aSousType);
    // The first sub-type with aExtension; false, aSousType nil, when none.
    bool SousTypeDeLExtension(const QString& aExtension, const TSousTypeMIME*& aSousType) const;

   private:
    QString FNom;
    std::vector<std::unique_ptr<TSousTypeMIME>> FSousTypes;
  };

  explicit TTypesMIME(std::vector<std::unique_ptr<TTypeMIMEPrincipal>> aTypes = {});
  void AjouterTypeMIME(std::unique_ptr<TTypeMIMEPrincipal> aTypeMIME);
  // The main type and the sub-type of the first sub-type with aExtension.
  bool GetTypeEtSousTypeMIMEPourLExtension(const QString& aExtension, QString& aType, QString& aSousType) const;
  // "type/sub-type" of aExtension (given without its dot), else
  // "application/binary".
  QString StrMIMEPourLExtension(const QString& aExtension) const;

  static QString C_ApplicationMsWord() { return QStringLiteral("application/msword"); }
  static QString C_ApplicationMsExcel() { return QStringLiteral("application/vnd.ms-excel"); }
  static QString C_ApplicationMsPowerPoint() { return QStringLiteral("application/vnd.ms-powerpoint"); }
  static QString C_ApplicationJavascript() { return QStringLiteral("application/x-javascript"); }
  static QString C_ApplicationJSON() { return QStringLiteral("application/json"); }
  static QString C_ApplicationBinary() { return QStringLiteral("application/binary"); }
  static QString C_ImageBmp() { return QStringLiteral("image/bmp"); }
  static QString C_ImageGif() { return QStringLiteral("image/gif"); }
  static QString C_ImageTiff() { return QStringLiteral("image/tiff"); }
  static QString C_ImagePng() { return QStringLiteral("image/png"); }
  static QString C_ImageXIcon() { return QStringLiteral("image/ico"); }
  static QString C_TexteCss() { return QStringLiteral("text/css"); }
  static QString C_TexteHtml() { return QStringLiteral("text/html"); }
  static QString C_TextePlain() { return QStringLiteral("text/plain"); }

 private:
  std::vector<std::unique_ptr<TTypeMIMEPrincipal>> FTypesMIME;
};

// The program's table (the usual extensions of documents, archives, sounds,
// pictures, texts and videos).
class TTypesMIMECourants : public TClasseFinalisable {
  KS_CLASSE_DECLAREE(TTypesMIMECourants, TClasseFinalisable)
 public:
  // StrMIMEPourLExtension of the program's table, made on first use.
  static QString StrMIMEPourLExtension(const QString& aExtension);
  static const TTypesMIME& Table();
  // Frees the table (made again when next asked).
  static void LibererMemoire();
  static void Finaliser() { LibererMemoire(); }
};

}  // namespace ks
