/*
 * Builds and searches a two-level table that maps a file extension to a MIME type. Table() fills
 * it from the constant rows below on first use, grouping them under their main types, and keeps it
 * in one static pointer that LibererMemoire empties. A lookup goes from the table to each main
 * type, then to its sub-types, and stops at the first one that has the extension; with none, the
 * text form falls back to "application/binary".
 */
#include "http/server/TypesMIME.h"

namespace ks {

namespace {

struct TLigneTypeMIME {
  const char* Principal;
  const char* SousType;
  const char* Extensions;  // separated by commas
};

// Rows of one main type stay together, because Table() compares a row only with the main type made
// last; a stray row would start a second entry of the same name. The order is also the search
// order.
const TLigneTypeMIME LignesTypesMIMECourants[] = {
    {"application", "msword", "doc,dot"},
    {"application", "octet-stream", "bin,class,exe"},
    {"application", "pdf", "pdf"},
    {"application", "vnd.ms-excel", "xla,xlc,xlm,xls,xlt,xlw"},
    {"application", "vnd.ms-powerpoint", "pot,pps,ppt"},
    {"application", "x-compress", "z"},
    {"application", "x-compressed", "tgz"},
    {"application", "x-gtar", "gtar"},
    {"application", "x-windows-gadget", "gadget"},
    {"application", "x-gzip", "gz"},
    {"application", "x-javascript", "js"},
    {"application", "x-shockwave-flash", "swf"},
    {"application", "x-tar", "tar"},
    {"application", "zip", "zip"},
    {"application", "json", "json"},
    {"application", "vnd.wap.wmlc", "wmlc"},
    {"application", "vnd.wap.wmlscriptc", "wmlscriptc"},
    {"audio", "basic", "au,snd"},
    {"audio", "mid", "mid,rmi"},
    {"audio", "mpeg", "mp3"},
    {"audio", "x-aiff", "aif,aifc,aiff"},
    {"audio", "x-mpegurl", "m3u"},
    {"audio", "x-pn-realaudio", "ra,ram"},
    {"audio", "x-wav", "wav"},
    {"image", "bmp", "bmp,cur"},
    {"image", "gif", "gif"},
    {"image", "jpeg", "jpe,jpeg,jpg"},
    {"image", "pipeg", "jfif"},
    {"image", "tiff", "tif,tiff"},
    {"image", "png", "png"},
    {"image", "ico", "ico"},
    {"text", "css", "css"},
    {"text", "html", "htm,html"},
    {"text", "plain", "txt"},
    {"text", "vnd.wap.wml", "wml"},
    {"text", "vnd.wap.wmlscript", "wmlscript"},
    {"video", "mpeg", "mpeg"},
    {"video", "quicktime", "quicktime"},
    {"video", "x-msvideo", "x-msvideo"},
    {"video", "x-sgi-movie", "x-sgi-movie"},
};

// The one place that holds the program's table, shared by Table() and LibererMemoire. Null means
// not made yet, or freed.
std::unique_ptr<TTypesMIME>& TableTypesMIMECourants() {
  static std::unique_ptr<TTypesMIME> table;
  return table;
}

}  // namespace

bool TTypesMIME::TSousTypeMIME::ContientLExtension(const QString& aExtension) const {
  return FExtensions.contains(aExtension, Qt::CaseInsensitive);
}

TTypesMIME::TTypeMIMEPrincipal::TTypeMIMEPrincipal(QString aNom, std::vector<std::unique_ptr<TSousTypeMIME>> aSousTypes)
    : FNom(std::move(aNom)), FSousTypes(std::move(aSousTypes)) {}

void TTypesMIME::TTypeMIMEPrincipal::AjouterSousType(std::unique_ptr<TSousTypeMIME> aSousType) {
  FSousTypes.push_back(std::move(aSousType));
}

// The pointer handed back still belongs to this main type, so it is valid only as long as the
// table lives.
bool TTypesMIME::TTypeMIMEPrincipal::SousTypeDeLExtension(const QString& aExtension,
                                                          const TSousTypeMIME*& aSousType) const {
  for (const auto& sousType : FSousTypes)
    if (sousType->ContientLExtension(aExtension)) {
      aSousType = sousType.get();
      return true;
    }
  aSousType = nullptr;
  return false;
}

TTypesMIME::TTypesMIME(std::vector<std::unique_ptr<TTypeMIMEPrincipal>> aTypes) : FTypesMIME(std::move(aTypes)) {}

void TTypesMIME::AjouterTypeMIME(std::unique_ptr<TTypeMIMEPrincipal> aTypeMIME) {
  FTypesMIME.push_back(std::move(aTypeMIME));
}

// Both outputs are cleared when nothing matches, so a caller never keeps a value from an earlier
// lookup.
bool TTypesMIME::GetTypeEtSousTypeMIMEPourLExtension(const QString& aExtension, QString& aType,
                                                     QString& aSousType) const {
  for (const auto& principal : FTypesMIME) {
    const TSousTypeMIME* sousType = nullptr;
    if (principal->SousTypeDeLExtension(aExtension, sousType)) {
      aType = principal->Nom();
      aSousType = sousType->Nom();
      return true;
    }
  }
  aType.clear();
  aSousType.clear();
  return false;
}

// "PNG" gives "image/png". The fallback differs from the table's own "application/octet-stream",
// which "bin", "class" and "exe" get.
QString TTypesMIME::StrMIMEPourLExtension(const QString& aExtension) const {
  QString type, sousType;
  if (!GetTypeEtSousTypeMIMEPourLExtension(aExtension, type, sousType)) return C_ApplicationBinary();
  return type + u'/' + sousType;
}

const TTypesMIME& TTypesMIMECourants::Table() {
  std::unique_ptr<TTypesMIME>& table = TableTypesMIMECourants();
  if (!table) {
    table = std::make_unique<TTypesMIME>();
    TTypesMIME::TTypeMIMEPrincipal* principal = nullptr;
    for (const TLigneTypeMIME& ligne : LignesTypesMIMECourants) {
      const QString nom = QString::fromLatin1(ligne.Principal);
      if (!principal || principal->Nom() != nom) {
        auto nouveau = std::make_unique<TTypesMIME::TTypeMIMEPrincipal>(nom);
        // The raw pointer stays good after the move below: only ownership passes to the table, and
        // the object itself does not move, even when the vector grows.
        principal = nouveau.get();
        table->AjouterTypeMIME(std::move(nouveau));
      }
      principal->AjouterSousType(std::make_unique<TTypesMIME::TSousTypeMIME>(
          QString::fromLatin1(ligne.SousType), QString::fromLatin1(ligne.Extensions).split(u',')));
    }
    // Done each time a table is made, so also for one made again after LibererMemoire.
    EnregistrerFinalisation(Class());
  }
  // The reference is good until LibererMemoire; callers should not keep it beyond that.
  return *table;
}

QString TTypesMIMECourants::StrMIMEPourLExtension(const QString& aExtension) {
  return Table().StrMIMEPourLExtension(aExtension);
}

// Ends every reference from Table() and every sub-type pointer taken from it. Texts already
// returned are copies and stay good.
void TTypesMIMECourants::LibererMemoire() { TableTypesMIMECourants().reset(); }

KS_CLASSE_DEFINIE(TTypesMIME)
KS_CLASSE_DEFINIE(TTypesMIMECourants)

}  // namespace ks
