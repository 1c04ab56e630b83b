// Fuzz target of what the events journal writes of a request: the input is
// split at its first three zero bytes into a path, an X-Forwarded-For value,
// a message (the call's name, the refusal, the exception) and a method. The
// entry stays on one line and reads back through libxml2 as one element
// whose filtered attributes hold only their classes, and whose messages read
// back as they were (characters XML cannot hold as "?").
#include <QList>

#include "core/testing/Fuzz.h"
#include "core/text/EntitesCaracteres.h"
#include "core/text/Xml.h"
#include "http/journals/FiltreFailleXSS.h"
#include "http/journals/JournauxHttp.h"
#include "http/testing/EchangeEssai.h"

namespace {

// The text as it reads back from an attribute written by EchapperValeurAttributXml.
QString RelueFuzzJH(const QString& ATexte) {
  QString attendu;
  for (qsizetype i = 0; i < ATexte.size(); ++i) {
    const char16_t c = ATexte[i].unicode();
    if (QChar::isHighSurrogate(c) && i + 1 < ATexte.size() && QChar::isLowSurrogate(ATexte[i + 1].unicode())) {
      attendu += ATexte[i];
      attendu += ATexte[++i];
    } else if ((c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') || c == 0xFFFE || c == 0xFFFF ||
               QChar::isSurrogate(c)) {
      attendu += u'?';
    } else {
      attendu += QChar(c);
    }
  }
  return attendu;
}

// Whether every character of ATexte is an ASCII letter (with ALettres), an
// ASCII digit (with AChiffres) or one of AAutres.
bool DansClasseFuzzJH(const QString& ATexte, bool ALettres, bool AChiffres, const QString& AAutres) {
  for (const QChar c : ATexte) {
    const char16_t u = c.unicode();
    const bool lettre = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z');
    const bool chiffre = u >= u'0' && u <= u'9';
    if (!(ALettres && lettre) && !(AChiffres && chiffre) && !AAutres.contains(c)) return false;
  }
  return true;
}

}  // namespace

KS_FUZZ(JournauxHttp) {
  using namespace ks;
  const QList<QByteArray> parties = fuzz::Octets(Donnees, Taille).split('\0');
  const auto partie = [&](int AIndice) { return AIndice < parties.size() ? parties[AIndice] : QByteArray(); };
  const QString message = QString::fromUtf8(partie(2));
  const QByteArray methode = partie(3).isEmpty() ? QByteArray("GET") : partie(3);
  Detenu<TEchangeConnexionHttp> echange = test::EchangeEssai(methode, u'/' + QString::fromUtf8(partie(0)), {},
                                                             {{"X-Forwarded-For", partie(1)}});
  echange->GetSuivi().NomAppel = message.size() % 2 ? message : QString();
  echange->GetSuivi().Erreur = message;
  echange->GetSuivi().MessageException = QString::fromLatin1(partie(2));
  echange->SetCodeStatut(uint16_t(Taille % 600));

  const QString entree = TJournalHttpEvenements::TexteEntree(echange.get());
  KS_FUZZ_VERIFIER(!entree.contains(u'\n') && !entree.contains(u'\r'));
  std::unique_ptr<TDocumentXml> document;
  try {
    document = TDocumentXml::ChargerOctets((QStringLiteral("<L>") + entree + QStringLiteral("</L>")).toUtf8());
  } catch (const Exception&) {
  }
  KS_FUZZ_VERIFIER(document != nullptr);  // well-formed
  const std::vector<TNoeudXml> elements = document->ElementDocument().ElementsEnfants();
  KS_FUZZ_VERIFIER(elements.size() == 1 && elements[0].Nom() == QStringLiteral("E"));
  const TNoeudXml e = elements[0];
  KS_FUZZ_VERIFIER(DansClasseFuzzJH(e.Attribut(QStringLiteral("M")), true, false, QStringLiteral("?")));
  KS_FUZZ_VERIFIER(e.AAttribut(QStringLiteral("URI")) == echange->GetSuivi().NomAppel.isEmpty());
  KS_FUZZ_VERIFIER(DansClasseFuzzJH(e.Attribut(QStringLiteral("URI")), true, true, QStringLiteral(".\\?")));
  KS_FUZZ_VERIFIER(DansClasseFuzzJH(e.Attribut(QStringLiteral("X")), false, true, QStringLiteral(". \t\n\r[]?")));
  KS_FUZZ_VERIFIER(e.Attribut(QStringLiteral("ERR")) == RelueFuzzJH(message));
  KS_FUZZ_VERIFIER(e.Attribut(QStringLiteral("E")) == RelueFuzzJH(QString::fromLatin1(partie(2))));
  KS_FUZZ_VERIFIER(e.Attribut(QStringLiteral("A")) == RelueFuzzJH(echange->GetSuivi().NomAppel));
}

KS_FUZZ_GRAINES(JournauxHttp) {
  const auto graine = [&](const QByteArray& AChemin, const QByteArray& ARelais, const QByteArray& AMessage,
                          const QByteArray& AMethode) {
    Graines.append(AChemin + '\0' + ARelais + '\0' + AMessage + '\0' + AMethode);
  };
  graine("a b", "10.0.0.1, [::1]", "refus \"x\" < y & ]]>", "GET");
  graine("Scripts/main.js", "", "", "POST");
  graine("\xC3\xA9t\xC3\xA9\xFF\x01", "\x01\x7F\t\r\n", "ligne 1\r\nligne 2\x01", "G3T");
  graine("x?y=1", "1.2.3.4", "IEtatServeur.GetEtat", "");
}
