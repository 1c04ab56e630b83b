// Fuzz target of the frame decoder and of the readers of the two order
// headers. The first byte chooses:
//  - 0 to 3: a byte stream received on a zipped (even) or enciphered (odd,
//    fixed key) flow, decoded by a communication whose order table records
//    what it dispatches, once whole and once cut at points taken from the
//    next bytes: the same orders and reports whatever the cuts (the cut run
//    stops feeding after a refusal, as the whole run drops the rest); a
//    refusal empties the buffer and reports; never a read past the bytes
//    kept (the sanitizers watch the exact-size copies);
//  - 4, 5: the readers of CM_ENVOYER_OrdreReseau and CM_REPONDRE_OrdreReseau
//    headers: a valid header announces exactly the bytes after it, and
//    writes back to a header that reads the same.
#include <QByteArray>
#include <QString>
#include <cstring>
#include <memory>
#include <vector>

#include "core/testing/Fuzz.h"
#include "network/testing/CommunicationEssai.h"
#include "network/transport/BufferDynamique.h"
#include "network/transport/Trames.h"

namespace {

using namespace ks;

const QString cCleTramesFuzz = QStringLiteral("clé de fuzz");

struct TResultatTramesFuzz {
  std::vector<QByteArray> Ordres;  // id then parameters, as dispatched
  std::vector<QString> Rapports;
};

// Whether a report is one of the refusals that empty the buffer.
bool EstRefusTramesFuzz(const QString& ARapport) {
  return ARapport.startsWith(QStringLiteral("Version ")) || ARapport.startsWith(QStringLiteral("Format ")) ||
         ARapport.startsWith(QStringLiteral("Exception ("));
}

// Decodes AMorceaux one after the other, on one connection.
TResultatTramesFuzz DecoderTramesFuzz(const std::vector<QByteArray>& AMorceaux, bool AChiffre) {
  TResultatTramesFuzz resultat;
  test::TCommunicationEnregistreuse communication;
  for (uint32_t id : {0x42u, CM_ENVOYER_OrdreReseau})
    communication.DefinirOrdreReseau(id, QStringLiteral("CM_FUZZ"), 0, 0xFFFFFFFF,
                                     [&](const sockaddr_in&, const TypeInfosEchange&, uint32_t AId,
                                         const uint8_t* AParametre, uint32_t ATaille) {
                                       QByteArray ordre(reinterpret_cast<const char*>(&AId), 4);
                                       if (ATaille) ordre.append(reinterpret_cast<const char*>(AParametre), ATaille);
                                       resultat.Ordres.push_back(ordre);
                                       return true;
                                     });
  communication.Activer(true);
  TypeFormatFluxDonnees reception;
  if (AChiffre) {
    reception.Genre = TypeGenreFormatDonnees::GFD_Cryptees;
    reception.Cle = cCleTramesFuzz;
  }
  TBufferDynamique* buffer = TBufferDynamique::Create();
  for (const QByteArray& morceau : AMorceaux) {
    buffer->Put(morceau.constData(), morceau.size());
    const std::size_t rapports = communication.Rapports.size();
    communication.TraiterDonneesRecues(*buffer, {}, reception, 1, QStringLiteral("fuzz"));
    if (communication.Rapports.size() > rapports && buffer->EstVide() && EstRefusTramesFuzz(communication.Rapports.back()))
      break;  // a refusal: the rest of the stream is dropped
  }
  buffer->ReleaseRef();
  resultat.Rapports = communication.Rapports;
  return resultat;
}

void FluxTramesFuzz(const uint8_t* ADonnees, size_t ATaille, bool AChiffre) {
  if (ATaille < 2) return;
  const int coupes = ADonnees[0] % 8;
  if (ATaille < size_t(1 + coupes)) return;
  const uint8_t* graines = ADonnees + 1;
  const QByteArray flux = fuzz::Octets(ADonnees + 1 + coupes, ATaille - 1 - size_t(coupes));
  const TResultatTramesFuzz entier = DecoderTramesFuzz({flux}, AChiffre);
  std::vector<QByteArray> morceaux;
  qsizetype debut = 0;
  for (int i = 0; i < coupes && debut < flux.size(); ++i) {
    const qsizetype longueur = qsizetype(graines[i]) * qsizetype(graines[i]) % (flux.size() - debut + 1);
    morceaux.push_back(flux.mid(debut, longueur));
    debut += longueur;
  }
  morceaux.push_back(flux.mid(debut));
  const TResultatTramesFuzz coupe = DecoderTramesFuzz(morceaux, AChiffre);
  KS_FUZZ_VERIFIER(coupe.Ordres == entier.Ordres);
  KS_FUZZ_VERIFIER(coupe.Rapports == entier.Rapports);
  for (const QString& rapport : entier.Rapports) KS_FUZZ_VERIFIER(!rapport.isEmpty());
}

void EntetesTramesFuzz(const uint8_t* ADonnees, size_t ATaille, bool AEnvoi) {
  // An exact-size copy, so that a read past it is caught.
  std::unique_ptr<uint8_t[]> octets(new uint8_t[ATaille ? ATaille : 1]);
  if (ATaille) std::memcpy(octets.get(), ADonnees, ATaille);
  const auto taille = uint32_t(ATaille);
  if (AEnvoi) {
    TypeEnteteEnvoyerOrdreReseau entete;
    if (LireEnteteEnvoyerOrdreReseau(octets.get(), taille, entete) != TypeLectureEnteteOrdre::LEO_Valide) return;
    KS_FUZZ_VERIFIER(entete.TailleOrdre == taille - sizeof entete);
    const QByteArray ecrit = EnteteEnvoyerOrdreReseau(entete.InfosEchange, entete.Nom(), entete.AutorisationsSpeciales,
                                                      entete.IdentifiantInterlocuteur, entete.TailleOrdre) +
                             QByteArray(qsizetype(entete.TailleOrdre), '\0');
    TypeEnteteEnvoyerOrdreReseau relu;
    KS_FUZZ_VERIFIER(LireEnteteEnvoyerOrdreReseau(reinterpret_cast<const uint8_t*>(ecrit.constData()),
                                                  uint32_t(ecrit.size()), relu) == TypeLectureEnteteOrdre::LEO_Valide);
    KS_FUZZ_VERIFIER(relu.Nom() == entete.Nom() && relu.InfosEchange == entete.InfosEchange &&
                     relu.AutorisationsSpeciales == entete.AutorisationsSpeciales &&
                     relu.IdentifiantInterlocuteur == entete.IdentifiantInterlocuteur);
  } else {
    TypeEnteteRepondreOrdreReseau entete;
    if (LireEnteteRepondreOrdreReseau(octets.get(), taille, entete) != TypeLectureEnteteOrdre::LEO_Valide) return;
    KS_FUZZ_VERIFIER(entete.TailleReponse == taille - sizeof entete);
    const QByteArray ecrit =
        EnteteRepondreOrdreReseau(entete.Nom(), entete.TailleReponse) + QByteArray(qsizetype(entete.TailleReponse), '\0');
    TypeEnteteRepondreOrdreReseau relu;
    KS_FUZZ_VERIFIER(LireEnteteRepondreOrdreReseau(reinterpret_cast<const uint8_t*>(ecrit.constData()),
                                                   uint32_t(ecrit.size()), relu) == TypeLectureEnteteOrdre::LEO_Valide);
    KS_FUZZ_VERIFIER(relu.Nom() == entete.Nom());
  }
}

// A stream of frames our encoder writes.
QByteArray FluxEcritTramesFuzz(bool AChiffre) {
  TEncodeurTrames encodeur;
  QByteArray flux;
  const std::vector<std::pair<uint32_t, QByteArray>> ordres{
      {0x42, "un"}, {0, {}}, {CM_ENVOYER_OrdreReseau, EnteteEnvoyerOrdreReseau({}, "TOrdre", 0, 1, 3) + "abc"},
      {0x42, QByteArray(300, 'r')}};
  for (const auto& [id, parametres] : ordres) {
    std::vector<QByteArray> pieces{parametres};
    const QByteArray trame = encodeur.TrameMessage(1, id, {}, pieces);
    flux += AChiffre ? TrameChiffree(trame, cCleTramesFuzz) : trame;
  }
  return flux;
}

}  // namespace

KS_FUZZ(CommunicationIp) {
  if (Taille < 1) return;
  const uint8_t choix = Donnees[0] % 6;
  if (choix < 4)
    FluxTramesFuzz(Donnees + 1, Taille - 1, choix % 2 == 1);
  else
    EntetesTramesFuzz(Donnees + 1, Taille - 1, choix == 4);
}

KS_FUZZ_GRAINES(CommunicationIp) {
  for (int chiffre : {0, 1}) {
    QByteArray graine(1, char(chiffre));
    graine += char(3);                 // three cuts
    graine += QByteArray("\x05\x11\x29", 3);
    graine += FluxEcritTramesFuzz(chiffre == 1);
    Graines.append(graine);
  }
  Graines.append(QByteArray(1, char(4)) + EnteteEnvoyerOrdreReseau({3, TypeGenreEchange::GE_Unique}, "TNom", 1, 8, 2) +
                 "xy");
  Graines.append(QByteArray(1, char(5)) + EnteteRepondreOrdreReseau("TRep", 1) + "z");
}
