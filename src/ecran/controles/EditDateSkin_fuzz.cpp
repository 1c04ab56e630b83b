// Fuzz target of the date edit's check of a typed text: any text, against a
// reference in digits (day first, month first, two-digit year) or with the
// month in letters, is answered without failing; a complete text in digits
// that is accepted reads back as a date.
#include "core/objects/Exception.h"
#include "core/testing/Fuzz.h"
#include "core/text/ReglagesRegionaux.h"
#include "core/text/RoutinesTexte.h"
#include "ecran/controles/EditDateSkin.h"

KS_FUZZ(EditDateSkin) {
  using namespace ks;
  if (Taille == 0) return;
  static const QString references[] = {QStringLiteral("31/12/9999"), QStringLiteral("12/31/9999"),
                                       QStringLiteral("31/12/99"), QString::fromUtf8("31/déc./9999")};
  const QString& reference = references[Donnees[0] % 4];
  const QString texte = QString::fromUtf8(fuzz::Octets(Donnees + 1, Taille - 1));
  TFormatSettings reglages = FormatSettingsUtilisateur();
  int appels = 0;
  const bool accepte = TQSbsSkinDateEdit::TexteDateAcceptable(texte, reference, reglages, [&appels](TDateTime) {
    ++appels;
    return false;
  });
  KS_FUZZ_VERIFIER(appels <= 1);
  if (accepte && reference == references[0] && !texte.contains(u' ') && texte.size() == 10) {
    bool lu = true;
    try {
      StrToDate(texte, reglages);
    } catch (const EConvertError&) {
      lu = false;
    }
    KS_FUZZ_VERIFIER(lu);
  }
}

KS_FUZZ_GRAINES(EditDateSkin) {
  // Each reference, with texts typed halfway and complete.
  for (char reference : {'\0', '\1', '\2', '\3'})
    for (const char* texte : {"31/02/2015", "3 /  /    ", "29/02/16", "15/janv./2015", "12/31/9999", "  /  /    "})
      Graines.append(QByteArray(1, reference) + QByteArray(texte));
}
