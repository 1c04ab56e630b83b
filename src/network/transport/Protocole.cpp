/*
 * Keeps a table of network orders sorted by OrdreID and runs the handlers attached to them.
 * DefinirOrdreDuProtocole takes an order's name and size limits from OrdresDuProtocole and adds
 * them with a handler. An entry found by number can then go to AppelerTraitementOrdre, which calls
 * the handler and releases the parameters.
 */
#include "network/transport/Protocole.h"

#include "core/containers/Dichotomie.h"
#include "core/objects/Exception.h"
#include "core/text/RoutinesTexte.h"

namespace ks {

bool TXiOrdreReseau::Chercher(uint32_t aOrdreID, int32_t& APosition) const {
  // Binary search, right only while FOrdres stays sorted. On a miss APosition is the place to
  // insert: among 10, 20 and 30, looking for 25 gives 2.
  return Dichotomie(
      0, Count(),
      [&](int32_t AIndice) {
        const uint32_t id = FOrdres[std::size_t(AIndice)].OrdreID;
        return id < aOrdreID ? -1 : id > aOrdreID ? 1 : 0;
      },
      APosition);
}

void TXiOrdreReseau::DefinirOrdreReseau(uint32_t aOrdreID, const QString& aNom, uint32_t aTailleMin,
                                        uint32_t aTailleMax, TypeTraitementOrdre aTraitement) {
  int32_t position = 0;
  // A duplicate raises before the table changes.
  if (Chercher(aOrdreID, position)) throw EListError(Exception_RS_DoublonsNonAutorises());
  TypeOrdreReseau ordre;
  ordre.OrdreID = aOrdreID;
  ordre.Nom = aNom;
  ordre.TailleMin = std::min(aTailleMin, TailleMaxParametresOrdre);
  ordre.TailleMax = std::min(aTailleMax, TailleMaxParametresOrdre);
  ordre.TraitementOrdre = std::move(aTraitement);
  // Inserting moves entries, so a pointer obtained from Ordre must not be kept across a new
  // definition.
  FOrdres.insert(FOrdres.begin() + position, std::move(ordre));
}

const TypeOrdreReseau* TXiOrdreReseau::Ordre(uint32_t aOrdreID) const {
  int32_t position = 0;
  return Chercher(aOrdreID, position) ? &FOrdres[std::size_t(position)] : nullptr;
}

bool TXiOrdreReseau::TrouverOrdreReseau(uint32_t aOrdreID, TypeOrdreReseau& AOrdre) const {
  const TypeOrdreReseau* ordre = Ordre(aOrdreID);
  // AOrdre keeps its former content on a miss.
  if (!ordre) return false;
  AOrdre = *ordre;
  return true;
}

QString TXiOrdreReseau::StrOrdreReseau(uint32_t aOrdreId) const {
  const TypeOrdreReseau* ordre = Ordre(aOrdreId);
  return ordre ? ordre->Nom : Format(QStringLiteral("%x"), aOrdreId);
}

bool AppelerTraitementOrdre(const TypeOrdreReseau& AOrdre, const sockaddr_in& aAdresseDistant,
                            const TypeInfosEchange& aInfosEchange, QByteArray& AParametres, uint32_t aOrdreId) {
  // The block goes however the handler ends.
  struct TLiberationParametres {
    // Set up ahead of the first return, so the parameters go even without a handler. A handler
    // must copy what it wants to keep.
    QByteArray& Parametres;
    ~TLiberationParametres() { Parametres = QByteArray(); }
  } liberation{AParametres};
  if (!AOrdre.TraitementOrdre) return false;
  // An order without parameters gives its handler a null pointer and size 0.
  const auto* parametre = AParametres.isEmpty() ? nullptr : reinterpret_cast<const uint8_t*>(AParametres.constData());
  try {
    return AOrdre.TraitementOrdre(aAdresseDistant, aInfosEchange, aOrdreId, parametre, uint32_t(AParametres.size()));
  } catch (const Exception&) {  // a handler's failure stops the receive loop, nothing more
    return false;
  }
}

const TypeDescriptionOrdre* DescriptionOrdre(uint32_t aOrdreID) {
  for (const TypeDescriptionOrdre& description : OrdresDuProtocole)
    if (description.OrdreID == aOrdreID) return &description;
  return nullptr;
}

void DefinirOrdreDuProtocole(TXiOrdreReseau& ATable, uint32_t aOrdreID, TypeTraitementOrdre aTraitement) {
  const TypeDescriptionOrdre* description = DescriptionOrdre(aOrdreID);
  if (!description) throw EListError(Format(QStringLiteral("%x"), aOrdreID));
  ATable.DefinirOrdreReseau(description->OrdreID, QString::fromLatin1(description->Nom), description->TailleMin,
                            description->TailleMax, std::move(aTraitement));
}

KS_CLASSE_DEFINIE(TXiOrdreReseau)

}  // namespace ks
