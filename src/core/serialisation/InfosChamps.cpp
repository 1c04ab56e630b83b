/*
 * Flattens the type information of a record into a list of field descriptions, then works on raw
 * records through the offsets found there. CreerInfosChamps starts a recursion between
 * DecrireRecord and DecrireChamp, in which Ajouter stores each description and indexes it by
 * lower-cased name. The dump methods walk that list under one common filter, so names and contents
 * come out in the same order. A TComparateurChamps is filled from those descriptions before it
 * compares; it keeps plain pointers to them, so the TInfosChamps must outlive any use of its
 * GetChamps or ToString.
 */
#include "core/serialisation/InfosChamps.h"

#include <cstring>

#include "core/objects/ChainesRessources.h"

namespace ks {

KS_CHAINE_RESSOURCE(InfosChamps, ChampInexistant,
                    "Erreur lors de la création de l'index : Champ \"%1\" inexistant ou infos RTTI non renseignées "
                    "! : ")
KS_CHAINE_RESSOURCE(InfosChamps, ContenuInvalide, "<Invalide, exception dans TInfoChamp.StrContenuChamp>")
KS_CHAINE_RESSOURCE(InfosChamps, SansComparateur,
                    "Erreur lors de la création de l'index : par de comparateur pour le champ \"%1\"")

void TDebugStream::AjouterChaine(const QString& AChaine) {
  // The prefix counts UTF-8 bytes, not characters: "é" is stored as the count 2 and two bytes. An
  // empty text still writes its count, so Decoder gives back an empty string and later positions
  // do not shift.
  const QByteArray octets = AChaine.toUtf8();
  const int32_t n = int32_t(octets.size());
  Write(&n, 4);
  if (n > 0) Write(octets.constData(), n);
}

QStringList TDebugStream::Decoder(const uint8_t* Bytes, int64_t ATaille) {
  QStringList chaines;
  int64_t offset = 0;
  while (offset < ATaille - 1) {
    if (offset + 4 > ATaille) break;
    int32_t n;
    // Copied rather than read through a cast pointer, because a count that follows a text of
    // arbitrary length may be unaligned.
    std::memcpy(&n, Bytes + offset, 4);
    offset += 4;
    // A bad count ends the decoding, but the strings already read are still returned.
    if (n < 0 || n > ATaille - offset) break;
    chaines << QString::fromUtf8(reinterpret_cast<const char*>(Bytes + offset), n);
    offset += n;
  }
  return chaines;
}

// ---------------------------------------------------------------------------

TInfoChamp::TInfoChamp(TInfoChamp* AParent, const QString& ANom, int32_t AOffset, int32_t ASize,
                       const TTypeInfo* ATypeInfo)
    : FNomChamp(ANom),
      FParent(AParent),
      FOffset(AOffset),
      FSize(ASize),
      FTypeInfo(ATypeInfo),
      FTypeKind(ATypeInfo ? ATypeInfo->Kind : TTypeKind::tkUnknown),
      FComparateur(GetComparateurParDefaut(ATypeInfo, ASize)),
      FSerialiseur(GetSerialiseurParDefaut(ATypeInfo, ASize)),
      FStringRepr(GetStringReprParDefaut(ATypeInfo, ASize)) {}

QString TInfoChamp::ToString() const {
  return QStringLiteral("%1 @%2 : %3").arg(FNomChamp).arg(FOffset).arg(NomTypeKind(FTypeKind));
}

QString TInfoChamp::StrContenuChamp(const void* AData) const {
  try {
    // AData must be the start of the outermost record even for a nested field, since FOffset
    // already includes the offsets of the enclosing records.
    const void* valeur = static_cast<const uint8_t*>(AData) + FOffset;
    if (FStringRepr) return FStringRepr->ToStringRepr(valeur);
    return TexteValeur(valeur, FTypeInfo);
  } catch (...) {
    // Any exception, as the debug dumps want: a field that cannot be shown never stops the dump.
    return InfosChamps_RS_ContenuInvalide();
  }
}

// The search starts at the parent, so a field's own representation does not count.
bool TInfoChamp::Parent_Has_Repr() const {
  for (const TInfoChamp* p = FParent; p; p = p->FParent)
    if (p->FStringRepr) return true;
  return false;
}

bool TInfoChamp::ChampRetenu(TypeModeFiltreChamps AFiltre) const {
  if (AFiltre == TypeModeFiltreChamps::mfRaw) return true;
  // In the standard mode a record with a representation is shown as one text and everything under
  // it is hidden. A record without one is dropped itself, and its fields stand for it.
  return !Parent_Has_Repr() && (FStringRepr || FTypeKind != TTypeKind::tkRecord);
}

// ---------------------------------------------------------------------------

std::unique_ptr<TInfosChamps> TInfosChamps::CreerInfosChamps(const TTypeInfo* ARecord) {
  auto infos = std::make_unique<TInfosChamps>();
  infos->DecrireRecord(ARecord, QString(), nullptr, 0);
  return infos;
}

TInfoChamp* TInfosChamps::Ajouter(std::unique_ptr<TInfoChamp> AChamp) {
  TInfoChamp* champ = AChamp.get();
  // With names that differ only by case, emplace keeps the first in the index, while FChamps still
  // lists both. The raw pointers stay valid when the vector grows, because only the unique_ptr
  // objects move.
  FChampsParNom.emplace(champ->FNomChamp.toLower(), champ);
  FChamps.push_back(std::move(AChamp));
  return champ;
}

void TInfosChamps::DecrireRecord(const TTypeInfo* ARecord, const QString& APrefixe, TInfoChamp* AParent,
                                 int32_t ABase) {
  // Offsets add up along the nesting: a field at 4 inside a record placed at 8 is described at 12.
  for (const TChampInfo& c : ARecord->Champs) DecrireChamp(APrefixe + c.Nom, c.Type, AParent, ABase + int32_t(c.Offset));
}

void TInfosChamps::DecrireChamp(const QString& ANom, const TTypeInfo* AType, TInfoChamp* AParent, int32_t AOffset) {
  // The parent is added before its children, so the list is in depth-first order and the children
  // can point to it.
  TInfoChamp* champ = Ajouter(
      std::make_unique<TInfoChamp>(AParent, ANom, AOffset, AType ? int32_t(AType->Taille) : -1, AType));
  if (!AType) return;
  switch (AType->Kind) {
    case TTypeKind::tkRecord: DecrireRecord(AType, ANom + QLatin1Char('.'), champ, AOffset); break;
    case TTypeKind::tkArray: {
      const TTypeInfo* indice = AType->TypeIndice;
      if (indice && indice->Kind == TTypeKind::tkEnumeration) {
        // Position names follow the enumeration's ordinals, from MinValue to MaxValue, whereas the
        // offsets below count from 0: the first name is at the start of the array whatever
        // MinValue is. With 4-byte elements, the third is 8 bytes further.
        for (int64_t v = indice->MinValue; v <= indice->MaxValue; ++v) champ->FValeursEnum << indice->NomsEnum[int(v)];
      } else {
        for (int64_t v = 0; v < AType->NombreElements; ++v) champ->FValeursEnum << QString::number(v);
      }
      const TTypeInfo* element = AType->TypeElement;
      // Arrays of arrays (more than one dimension) get no element descriptions.
      if (!element || element->Kind == TTypeKind::tkArray) break;
      for (int i = 0; i < champ->FValeursEnum.size(); ++i)
        DecrireChamp(ANom + QLatin1Char('[') + champ->FValeursEnum[i] + QLatin1Char(']'), element, champ,
                     AOffset + i * int32_t(element->Taille));
      break;
    }
    case TTypeKind::tkDynArray:
      // Only a byte array whose type brought no comparison gets this one; an existing comparison
      // is kept.
      if (!champ->FComparateur && AType->TypeElement && AType->TypeElement->Kind == TTypeKind::tkInteger &&
          AType->TypeElement->Taille == 1)
        champ->FComparateur = &TBaseComparer::ComparerBlob;
      break;
    default: break;
  }
}

TInfoChamp* TInfosChamps::GetInfoChamp(const QString& ANomChamp) const {
  // The names are ASCII but for rare ones: lowered into a buffer of the
  // thread (no text made per look-up), the others by QString.
  thread_local QString cle;
  // Lowers the name exactly as the index keys were, so "Tab[A]" finds "tab[a]". The first
  // non-ASCII character abandons the buffer for a full toLower; its partial content does not
  // matter, since each call resizes and rewrites it.
  const qsizetype taille = ANomChamp.size();
  cle.resize(taille);
  QChar* ecrit = cle.data();
  const QChar* lu = ANomChamp.constData();
  for (qsizetype i = 0; i < taille; ++i) {
    const char16_t c = lu[i].unicode();
    if (c >= 0x80) {
      auto it = FChampsParNom.find(ANomChamp.toLower());
      return it == FChampsParNom.end() ? nullptr : it->second;
    }
    ecrit[i] = QChar(c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c);
  }
  auto it = FChampsParNom.find(cle);
  return it == FChampsParNom.end() ? nullptr : it->second;
}

std::vector<TInfoChamp*> TInfosChamps::GetChamps(const QString& ANomChamp) const {
  static const QString joker = QStringLiteral("[*]");
  const qsizetype position = ANomChamp.indexOf(joker);
  if (position < 0) return {GetInfoChamp(ANomChamp)};
  const TInfoChamp* tableau = GetInfoChamp(ANomChamp.left(position));
  if (!tableau || tableau->FValeursEnum.isEmpty()) return {};
  std::vector<TInfoChamp*> champs;
  for (const QString& v : tableau->FValeursEnum) {
    QString nom = ANomChamp;
    // Only the first "[*]" is replaced: with positions a and b, "Tab[*].X" looks up "Tab[a].X" and
    // "Tab[b].X".
    nom.replace(position, joker.size(), QLatin1Char('[') + v + QLatin1Char(']'));
    champs.push_back(GetInfoChamp(nom));
  }
  return champs;
}

QString TInfosChamps::ToString() const {
  QString texte;
  for (const auto& c : FChamps) texte += c->ToString() + QStringLiteral("; ");
  return texte;
}

void TInfosChamps::AjouterNomsChamps(TDebugStream& AListe, TypeModeFiltreChamps AFiltre) const {
  for (const auto& c : FChamps)
    if (c->ChampRetenu(AFiltre)) AListe.AjouterChaine(c->ToString());
}

void TInfosChamps::AjouterStrContenu(const void* AData, TDebugStream& AListe, TypeModeFiltreChamps AFiltre) const {
  for (const auto& c : FChamps)
    if (c->ChampRetenu(AFiltre)) AListe.AjouterChaine(c->StrContenuChamp(AData));
}

void TInfosChamps::AjouterContenuInexistant(TDebugStream& AListe, TypeModeFiltreChamps AFiltre) const {
  // Writes one placeholder per retained field, so an absent record's column still lines up with
  // the names written under the same filter.
  for (const auto& c : FChamps)
    if (c->ChampRetenu(AFiltre)) AListe.AjouterChaine(QStringLiteral("<>"));
}

// ---------------------------------------------------------------------------

void TComparateurChamps::CreerDepuisChamps(const QStringList& AChamps, const TInfosChamps& AInfosChamps) {
  FComparateurs.clear();
  FNbChamps = 0;
  // Entries are gathered aside and moved in at the end. As the old ones are cleared first, an
  // exception leaves the comparator empty rather than half filled or stale.
  std::vector<TypeComparateur> entrees;
  for (QString nom : AChamps) {
    const bool inverse = nom.startsWith(QLatin1Char('!'));
    if (inverse) nom.remove(0, 1);
    TInfoChamp* champ = AInfosChamps.GetInfoChamp(nom);
    if (!champ)
      throw EExceptionErreurCreationIndex(
          InfosChamps_RS_ChampInexistant()
              .arg(nom));
    if (!champ->FComparateur)
      throw EExceptionErreurCreationIndex(
          InfosChamps_RS_SansComparateur().arg(nom));
    // Offset and comparison are copied into the entry, so comparing records does not go through
    // the description.
    entrees.push_back({champ, champ->FOffset, champ->FComparateur, inverse});
  }
  FComparateurs = std::move(entrees);
  FNbChamps = int32_t(FComparateurs.size());
}

void TComparateurChamps::CreerDepuisInfosChamps(const std::vector<TInfoChamp*>& ATableauChamps) {
  FComparateurs.clear();
  FNbChamps = 0;
  std::vector<TypeComparateur> entrees;
  for (TInfoChamp* champ : ATableauChamps) {
    if (!champ || !champ->FComparateur)
      throw EExceptionErreurCreationIndex(
          InfosChamps_RS_SansComparateur()
              .arg(champ ? champ->FNomChamp : QString()));
    entrees.push_back({champ, champ->FOffset, champ->FComparateur, false});
  }
  FComparateurs = std::move(entrees);
  FNbChamps = int32_t(FComparateurs.size());
}

int32_t TComparateurChamps::ComparerChamp(const TypeComparateur& AEntree, const void* A, const void* B) {
  const int32_t r = AEntree.FComparateur(static_cast<const uint8_t*>(A) + AEntree.FOffset,
                                         static_cast<const uint8_t*>(B) + AEntree.FOffset);
  return AEntree.FInverse ? -r : r;
}

int32_t TComparateurChamps::ComparerArticles(const void* ARecord1, const void* ARecord2, int32_t ALevel) const {
  // With three entries, level 2 compares the first two, level 5 is capped to three, and zero or a
  // negative level uses all. Without entries, any two records compare equal.
  const int32_t n = ALevel <= 0 ? FNbChamps : std::min(ALevel, FNbChamps);
  for (int32_t i = 0; i < n; ++i)
    if (const int32_t r = ComparerChamp(FComparateurs[std::size_t(i)], ARecord1, ARecord2)) return r;
  return 0;
}

std::vector<TInfoChamp*> TComparateurChamps::GetChamps() const {
  std::vector<TInfoChamp*> champs;
  for (const auto& e : FComparateurs) champs.push_back(e.FField);
  return champs;
}

QString TComparateurChamps::ToString() const {
  QStringList noms;
  for (const auto& e : FComparateurs)
    noms << (e.FField ? (e.FInverse ? QStringLiteral("!") : QString()) + e.FField->FNomChamp : QStringLiteral("(nil)"));
  return QLatin1Char('[') + noms.join(QStringLiteral(", ")) + QLatin1Char(']');
}

KS_CLASSE_DEFINIE(TDebugStream)
KS_CLASSE_DEFINIE(TInfoChamp)
KS_CLASSE_DEFINIE(TInfosChamps)
KS_CLASSE_DEFINIE(EExceptionErreurCreationIndex)
KS_CLASSE_DEFINIE(TComparateurChamps)

}  // namespace ks
