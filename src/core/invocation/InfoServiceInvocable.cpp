/*
 * Builds and maintains the descriptions of callable interfaces: for each method its name, its
 * stack layout, and the modes and serialiser of each parameter. A description comes either from a
 * compiled declaration, through TInfoServiceInvocableAuto, or from a stream, through Deserialiser;
 * both end by computing the frame slot of each parameter from the stack offsets. The offsets
 * follow a 32-bit layout, with 4-byte slots starting at 8, whatever the real size of the values in
 * memory. Replacing a serialiser or reading a description moves a process-wide generation number,
 * so that code which keeps something derived from a description can notice the change.
 */
#include "core/invocation/InfoServiceInvocable.h"

#include <algorithm>
#include <atomic>

#include "core/objects/Exception.h"
#include "core/text/RoutinesTexte.h"
#include "core/serialisation/SerialisateursParametres.h"

namespace ks {

KS_CHAINE_RESSOURCE(InfoServiceInvocable, InterfaceSansDescription,
                    "L'interface %s n'a pas d'informations de type pour ses méthodes.")
KS_CHAINE_RESSOURCE(InfoServiceInvocable, ParametreSansDescription,
                    "Le paramètre %s de la méthode %s.%s n'a pas d'informations de type.")
KS_CHAINE_RESSOURCE(InfoServiceInvocable, ParametreInconnu, "La méthode %s.%s n'a pas de paramètre %s.")

namespace {

// A local static is constructed at the first call, so the counter is ready even if it is used
// while other static objects are being initialised.
std::atomic<uint64_t>& GenerationDescriptions() {
  static std::atomic<uint64_t> generation{0};
  return generation;
}

// The fewest bytes a method takes in a stream: its name's count, four
// integers, a Boolean and its parameter count.
constexpr int64_t TailleMinimaleInfoMethode = 4 + 4 + 1 + 4 + 4 + 4;

TypeModesParametre ModesDe(std::initializer_list<TypeModeParametre> AModes) { return TypeModesParametre(AModes); }

}  // namespace

// Relaxed order is enough for a number that is merely compared for change. It does not make other
// writes visible to another thread, so it cannot serve to publish a description.
uint64_t GenerationDescriptionsProxies() { return GenerationDescriptions().load(std::memory_order_relaxed); }

void ChangerGenerationDescriptionsProxies() { GenerationDescriptions().fetch_add(1, std::memory_order_relaxed); }

// --- methods ------------------------------------------------------------------------

void TInfoMethodeServiceInvocable::NoterParametreInterface() {
  // The call must come after the result is described and before the parameters are, since the
  // interface sits between them. With no result on the stack the offset is 8; after a 4-byte
  // result it is 12.
  OffsetInterface = TaillePile + 8;
  TaillePile += 4;
}

void TInfoMethodeServiceInvocable::GetListeInfoParametreDeNom(const QString& ANom,
                                                              TypeListeInfoParametresServiceInvocable& AListe) {
  AListe.Vider();
  // The entries still belong to the method's own parameters, so the list must not free them.
  AListe.FProprietaireInfoParametres = false;
  // Splits at the first dot: "A.B.C" looks up A here and leaves "B.C" for that parameter to
  // resolve among its own descriptions.
  const qsizetype point = ANom.indexOf(QLatin1Char('.'));
  TInfoParametreServiceInvocable* parametre = InfoParametres.DeNom(point < 0 ? ANom : ANom.left(point));
  if (!parametre) {
    // An unknown name leaves a null entry instead of an empty list; GetInfoParametre relies on it
    // to detect the failure.
    AListe.FInfoParametres.push_back(nullptr);
    return;
  }
  parametre->ListeDeNom(point < 0 ? QString() : ANom.mid(point + 1), AListe);
}

TInfoParametreServiceInvocable* TInfoMethodeServiceInvocable::GetInfoParametre(const QString& ANom) {
  // A top-level name: the parameter itself, with no list made.
  if (!ANom.contains(QLatin1Char('.'))) return InfoParametres.DeNom(ANom);
  // A dotted name: the designated descriptions gathered in a list of the
  // thread, emptied at each use (it owns none of them).
  thread_local TypeListeInfoParametresServiceInvocable liste;
  // The pointer returned below stays valid when the list is reused, because the list does not own
  // what it points to.
  GetListeInfoParametreDeNom(ANom, liste);
  // A nil entry anywhere: part of the name matched nothing.
  for (TInfoParametreServiceInvocable* info : liste.FInfoParametres)
    if (!info) return nullptr;
  return liste.FInfoParametres.front();
}

bool TInfoMethodeServiceInvocable::SetSerialisateurParametre(const QString& ANom,
                                                             Ptr<ISerialisateurParametre> ASerialisateur) {
  // The lookup comes first: an unknown name returns false, with neither the description nor the
  // generation changed.
  TInfoParametreServiceInvocable* info = GetInfoParametre(ANom);
  if (!info) return false;
  info->Serialisateur = std::move(ASerialisateur);
  // Comes after the replacement, so that the new number goes with the new serialiser.
  ChangerGenerationDescriptionsProxies();
  return true;
}

int32_t TInfoMethodeServiceInvocable::IndiceTrameInterface() const {
  // Tells from the offsets alone whether a result comes first, so it also works on a description
  // read from a stream. A result in the register has offset 0, below the interface's 8; one on the
  // stack has 8, below 12. An ordinary first parameter lies after the interface, so the answer is
  // 0.
  return NombreParametres() > 0 && InfoParametres[0]->Offset < OffsetInterface ? 1 : 0;
}

void TInfoMethodeServiceInvocable::CalculerIndicesTrame() {
  const bool resultat = IndiceTrameInterface() == 1;
  // The interface takes slot 1 after a result and slot 0 otherwise. Three entries with a result
  // get slots 0, 2, 3; without one they get 1, 2, 3.
  for (int32_t k = 0; k < NombreParametres(); ++k) InfoParametres[k]->IndiceTrame = k == 0 && resultat ? 0 : k + 1;
}

// The order of the fields is the stream format and must match Deserialiser. The frame slots are
// not written, since they can be computed from the offsets.
void TInfoMethodeServiceInvocable::Serialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) const {
  AFormateur->EcrireString(Nom);
  AFormateur->EcrireInteger(TaillePile);
  AFormateur->EcrireBoolean(ResultatDansEax);
  AFormateur->EcrireInteger(int32_t(AutorisationsSpeciales));
  AFormateur->EcrireInteger(OffsetInterface);
  InfoParametres.Serialiser(AFormateur, AFormat);
}

void TInfoMethodeServiceInvocable::Deserialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) {
  int32_t autorisations = 0;
  AFormateur->LireString(Nom);
  AFormateur->LireInteger(TaillePile);
  AFormateur->LireBoolean(ResultatDansEax);
  AFormateur->LireInteger(autorisations);
  // The flags travel as a signed integer; converting back restores the same 32 bits, even when the
  // top one is set.
  AutorisationsSpeciales = uint32_t(autorisations);
  AFormateur->LireInteger(OffsetInterface);
  InfoParametres.Deserialiser(AFormateur, AFormat);
  // Needs OffsetInterface and the parameters, so it comes after both have been read.
  CalculerIndicesTrame();
}

void TInfoMethodeServiceInvocable::SerialiserPourTrace(IFormatter* AFormateur,
                                                       const TCustomFormatSerialisationClass& AFormat) const {
  EcrireSectionTrace(AFormateur, QStringLiteral("Classe"), [&] { AFormateur->EcrireString(ClassName()); });
  EcrireSectionTrace(AFormateur, QStringLiteral("Nom"), [&] { AFormateur->EcrireString(Nom); });
  EcrireSectionTrace(AFormateur, QStringLiteral("TaillePile"), [&] { AFormateur->EcrireInteger(TaillePile); });
  EcrireSectionTrace(AFormateur, QStringLiteral("ResultatDansEax"), [&] { AFormateur->EcrireBoolean(ResultatDansEax); });
  EcrireSectionTrace(AFormateur, QStringLiteral("AutorisationsSpeciales"),
                     [&] { AFormateur->EcrireCardinal(AutorisationsSpeciales); });
  EcrireSectionTrace(AFormateur, QStringLiteral("OffsetInterface"), [&] { AFormateur->EcrireInteger(OffsetInterface); });
  EcrireSectionTrace(AFormateur, QStringLiteral("Parametres"),
                     [&] { InfoParametres.SerialiserPourTrace(AFormateur, AFormat, QStringLiteral("Parametre")); });
}

// --- services --------------------------------------------------------------------------

TInfoMethodeServiceInvocable* TInfoServiceInvocable::GetInfoMethodeDeNom(const QString& ANom) {
  // The length first: names equal without regard to case have the same.
  for (const auto& methode : FMethodes)
    if (methode->Nom.size() == ANom.size() && methode->Nom.compare(ANom, Qt::CaseInsensitive) == 0)
      return methode.get();
  return nullptr;
}

// A result counts as an output too, since it is described as a parameter. With AStrict any output
// is enough to answer false; without it, a parameter that also goes in is tolerated. A var
// parameter therefore passes the loose test and fails the strict one, while a pure out parameter
// fails both.
bool TInfoServiceInvocable::MethodesSansSortie(bool AStrict) {
  for (const auto& methode : FMethodes)
    for (int32_t i = 0; i < methode->NombreParametres(); ++i) {
      const TypeModesParametre modes = methode->GetIEmeInfoParametre(i)->Modes;
      if (!modes.Contient(TypeModeParametre::mpSortant)) continue;
      if (AStrict || !modes.Contient(TypeModeParametre::mpEntrant)) return false;
    }
  return true;
}

void TInfoServiceInvocable::Serialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) {
  AFormateur->EcrireGUID(FGuidService);
  AFormateur->EcrireString(FNomService);
  AFormateur->EcrireInteger(GetNombreMethodes());
  for (const auto& methode : FMethodes) methode->Serialiser(AFormateur, AFormat);
}

void TInfoServiceInvocable::Deserialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) {
  TGUID guid;
  QString nom;
  int32_t nombre = 0;
  AFormateur->LireGUID(guid);
  AFormateur->LireString(nom);
  AFormateur->LireInteger(nombre);
  // The count comes from the stream, so it is checked before memory is reserved: at 21 bytes at
  // least per method, a count of 1000 needs 21000 bytes left. The product is made in 64 bits so
  // that a large count cannot overflow.
  if (nombre < 0 || !AFormateur->VerifierReste(int64_t(nombre) * TailleMinimaleInfoMethode))
    throw EReadError(Exception_RS_ErreurLectureFlux());
  // Read aside: a failure leaves the description as it was.
  std::vector<std::unique_ptr<TInfoMethodeServiceInvocable>> methodes;
  methodes.reserve(std::size_t(nombre));
  for (int32_t i = 0; i < nombre; ++i) {
    methodes.push_back(std::make_unique<TInfoMethodeServiceInvocable>());
    methodes.back()->Deserialiser(AFormateur, AFormat);
  }
  // From here on the whole stream has been read, and the new values replace the old ones together.
  FGuidService = guid;
  FNomService = nom;
  FMethodes = std::move(methodes);
  ChangerGenerationDescriptionsProxies();
}

void TInfoServiceInvocable::SerialiserPourTrace(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) {
  EcrireSectionTrace(AFormateur, QStringLiteral("GuidService"), [&] { AFormateur->EcrireGUID(FGuidService); });
  EcrireSectionTrace(AFormateur, QStringLiteral("NomService"), [&] { AFormateur->EcrireString(FNomService); });
  EcrireSectionTrace(AFormateur, QStringLiteral("Methodes"), [&] {
    for (const auto& methode : FMethodes)
      EcrireSectionTrace(AFormateur, QStringLiteral("Methode"), [&] { methode->SerialiserPourTrace(AFormateur, AFormat); });
  });
}

// --- building from a declaration --------------------------------------------------------

Ptr<ISerialisateurParametre> SerialisateurDeType(const TTypeInfo* AType) {
  // Works recursively through elements and fields. Null means that the kind has no serialiser, and
  // callers have to allow for it.
  switch (AType->Kind) {
    case TTypeKind::tkInteger:
    case TTypeKind::tkChar:
    case TTypeKind::tkEnumeration:
    case TTypeKind::tkWChar:
    case TTypeKind::tkFloat:
    case TTypeKind::tkSet:
    case TTypeKind::tkInt64: return Nouveau<TSerialisateurParametreRaw>(TailleType32(AType), AType);
    case TTypeKind::tkClass: return Nouveau<TSerialisateurParametreObject>(AType->ClasseBase);
    case TTypeKind::tkWString: return Nouveau<TSerialisateurParametreWideString>();
    case TTypeKind::tkUString: return Nouveau<TSerialisateurParametreString>();
    case TTypeKind::tkInterface: return Nouveau<TSerialisateurParametreInterface>(AType, GuidInterfaceDeType(*AType));
    case TTypeKind::tkArray: {
      Ptr<ISerialisateurParametre> elements = AType->TypeElement ? SerialisateurDeType(AType->TypeElement) : nullptr;
      // The size is fixed, so an array whose elements have no serialiser can still be handled as
      // one block of bytes.
      if (!elements) return Nouveau<TSerialisateurParametreRaw>(TailleType32(AType), AType);
      return Nouveau<TSerialisateurParametreTableauTailleFixe>(AType, std::move(elements), int32_t(AType->NombreElements));
    }
    case TTypeKind::tkDynArray: {
      Ptr<ISerialisateurParametre> elements = AType->TypeElement ? SerialisateurDeType(AType->TypeElement) : nullptr;
      // The length is known only at run time, so the fallback to raw bytes is made per element and
      // not for the whole array. Without an element type, a null serialiser is passed on.
      if (!elements && AType->TypeElement)
        elements = Nouveau<TSerialisateurParametreRaw>(TailleType32(AType->TypeElement), AType->TypeElement);
      return Nouveau<TSerialisateurParametreTableauDynamique>(AType, std::move(elements));
    }
    case TTypeKind::tkRecord: {
      // Comes before the general record case, which would describe the GUID field by field instead
      // of as 16 bytes.
      if (AType == TypeInfo<TGUID>()) return Nouveau<TSerialisateurParametreRaw>(16, AType);
      // Fixed-size rows written as their bytes, with no per-field work.
      if (AType->Nom == QLatin1String("TypeQuantiteViolation"))
        return Nouveau<TSerialisateurParametreRaw>(TailleType32(AType), AType);
      // Two layouts are kept side by side: Offset is the field's place in the 32-bit layout,
      // OffsetValeur its place in the record as it is in memory here. They differ as soon as a
      // field before it has another size or alignment.
      const std::vector<int32_t> offsets = OffsetsChamps32(AType);
      // This list owns its descriptions, and the record serialiser takes them over when the list
      // is moved into it.
      TypeListeInfoParametresServiceInvocable champs(true);
      champs.Creer(int32_t(AType->Champs.size()));
      for (std::size_t i = 0; i < AType->Champs.size(); ++i) {
        TInfoParametreServiceInvocable* champ = champs[int32_t(i)];
        champ->Nom = AType->Champs[i].Nom;
        champ->Offset = offsets[i];
        champ->OffsetValeur = int32_t(AType->Champs[i].Offset);
        champ->Serialisateur = SerialisateurDeType(AType->Champs[i].Type);
      }
      return Nouveau<TSerialisateurParametreRecord>(AType, TailleType32(AType), std::move(champs));
    }
    default: return nullptr;
  }
}

namespace {

// Whether a result of AType comes back in the register.
bool ResultatDansRegistre(const TTypeInfo* AType) {
  // Strings, interfaces, floats, 64-bit integers and arrays fall to the default and use the stack
  // layout. Sets and records qualify up to 4 bytes, and a record also must have nothing to
  // finalise.
  switch (AType->Kind) {
    case TTypeKind::tkInteger:
    case TTypeKind::tkChar:
    case TTypeKind::tkEnumeration:
    case TTypeKind::tkClass:
    case TTypeKind::tkWChar: return true;
    case TTypeKind::tkSet: return TailleType32(AType) <= 4;
    case TTypeKind::tkRecord: return TailleType32(AType) <= 4 && !AType->AFinaliser;
    default: return false;
  }
}

// Describes one parameter; answers the new TaillePile.
int32_t DecrireParametre(TInfoParametreServiceInvocable* AInfo, const QString& ANom, bool ADansRegistre,
                         int32_t ATaillePile, const TTypeInfo* AType, TypeDrapeauxParametre ADrapeaux) {
  AInfo->Nom = ANom;
  const bool ouvert = ADrapeaux.Contient(TypeDrapeauParametre::pfArray);
  // For an open array AType is the element type, so its serialiser is wrapped in one that handles
  // the sequence.
  AInfo->Serialisateur = ouvert ? Nouveau<TSerialisateurParametreTableauOuvert>(SerialisateurDeType(AType))
                                : SerialisateurDeType(AType);
  // An open array's own flag says how it is stored, not how it travels.
  TypeDrapeauxParametre drapeaux = ADrapeaux;
  // The tests below compare the remaining flags exactly, so pfArray has to be removed first; an
  // open array with no other flag then counts as an input.
  drapeaux.Exclure(TypeDrapeauParametre::pfArray);
  // An object passed by value is passed by its address.
  if (drapeaux.EstVide() && !ouvert && AType->Kind == TTypeKind::tkClass) drapeaux.Inclure(TypeDrapeauParametre::pfAddress);
  using M = TypeModeParametre;
  // The order matters: the register case comes first because a result arrives here with pfOut and
  // would otherwise be marked as passed by reference.
  if (ADansRegistre) {
    AInfo->Modes = ModesDe({M::mpSortant});
  } else if (drapeaux.EstVide()) {
    AInfo->Modes = ModesDe({M::mpEntrant});
  } else if (drapeaux == TypeDrapeauxParametre{TypeDrapeauParametre::pfAddress}) {
    AInfo->Modes = ModesDe({M::mpEntrant, M::mpSortant});
  } else if (drapeaux.Contient(TypeDrapeauParametre::pfVar)) {
    AInfo->Modes = ModesDe({M::mpEntrant, M::mpSortant, M::mpParReference});
  } else if (drapeaux.Contient(TypeDrapeauParametre::pfConst)) {
    AInfo->Modes = ModesDe({M::mpEntrant});
    // A constant goes by reference when it takes more than 4 bytes: a 16-byte TGUID does, a 4-byte
    // integer does not. Floats and open arrays are excluded whatever their size.
    if (!ouvert && AType->Kind != TTypeKind::tkFloat && AInfo->Serialisateur && AInfo->TailleMemoireEx() > 4)
      AInfo->Modes.Inclure(M::mpParReference);
  } else if (drapeaux.Contient(TypeDrapeauParametre::pfOut)) {
    AInfo->Modes = ModesDe({M::mpSortant, M::mpParReference});
  } else {
    AInfo->Modes = {};
  }
  // A register result uses no stack, so TaillePile comes back unchanged. Its offset 0 is below any
  // stack offset, which is how IndiceTrameInterface recognises it.
  if (ADansRegistre) {
    AInfo->Offset = 0;
    return ATaillePile;
  }
  // With TaillePile at 4 after the interface, the first parameter gets offset 12. Passed by
  // reference it takes 4 bytes, so TaillePile becomes 8 and the next one is placed at 16.
  AInfo->Offset = ATaillePile + 8;
  if (AInfo->Modes.Contient(M::mpParReference)) return ATaillePile + 4;
  return ATaillePile + (AInfo->Serialisateur ? AInfo->TailleSurPile() : 4);
}

}  // namespace

TInfoServiceInvocableAuto::TInfoServiceInvocableAuto(const TDeclarationInterface* ADeclaration) {
  if (!ADeclaration) throw Exception(Format(InfoServiceInvocable_RS_InterfaceSansDescription(), QString()));
  FGuidService = ADeclaration->Guid;
  FNomService = QString::fromLatin1(ADeclaration->Nom);
  const int32_t nombre = ADeclaration->NombreMethodesTotal();
  static const char* const methodesIInterface[] = {"QueryInterface", "_AddRef", "_Release"};
  static const int32_t taillesIInterface[] = {12, 4, 4};
  // These three come first so that positions match the call numbers: declared method k ends up at
  // k + 3. They get a name and a stack size but no parameter descriptions; 12 is three 4-byte
  // slots for QueryInterface, 4 a single one.
  for (int i = 0; i < 3; ++i) {
    auto methode = std::make_unique<TInfoMethodeServiceInvocable>();
    methode->Nom = QString::fromLatin1(methodesIInterface[i]);
    methode->TaillePile = taillesIInterface[i];
    FMethodes.push_back(std::move(methode));
  }
  for (int32_t k = 0; k < nombre; ++k) {
    const TDeclarationMethode& declaration = ADeclaration->Methode(k);
    auto methode = std::make_unique<TInfoMethodeServiceInvocable>();
    methode->Nom = QString::fromLatin1(declaration.Nom);
    // Raises an error that names the parameter, the service and the method. It reads methode->Nom,
    // which is why the name is set before it can be called.
    const auto refuser = [&](const char* AParametre) {
      throw Exception(Format(InfoServiceInvocable_RS_ParametreSansDescription(), QString::fromLatin1(AParametre),
                             FNomService, methode->Nom));
    };
    const bool avecResultat = declaration.TypeResultat != nullptr;
    // The result takes one extra entry at the front, so parameter i is stored at position + i,
    // with position at 1 when there is a result.
    methode->CreerInfoParametres(declaration.NombreParametres + (avecResultat ? 1 : 0));
    int32_t position = 0;
    if (avecResultat) {
      const TTypeInfo* type = declaration.TypeResultat();
      if (!type) refuser("Result");
      methode->ResultatDansEax = ResultatDansRegistre(type);
      // The result is described as an out parameter; when it does not fit the register it becomes
      // a 4-byte reference placed before the interface.
      methode->TaillePile = DecrireParametre(methode->GetIEmeInfoParametre(0), QStringLiteral("Result"),
                                             methode->ResultatDansEax, methode->TaillePile, type,
                                             TypeDrapeauxParametre{TypeDrapeauParametre::pfOut});
      position = 1;
    }
    // Must stay between the result and the parameters: the offsets that follow start from the
    // TaillePile it leaves.
    methode->NoterParametreInterface();
    for (int32_t i = 0; i < declaration.NombreParametres; ++i) {
      const TDeclarationParametre& parametre = declaration.Parametres[i];
      const TTypeInfo* type = parametre.Type ? parametre.Type() : nullptr;
      if (!type) refuser(parametre.Nom);
      methode->TaillePile = DecrireParametre(methode->GetIEmeInfoParametre(position + i), QString::fromLatin1(parametre.Nom),
                                             false, methode->TaillePile, type, parametre.Drapeaux);
    }
    // Compares the offsets of the first entry and of the interface, so it has to wait until both
    // are set.
    methode->CalculerIndicesTrame();
    FMethodes.push_back(std::move(methode));
  }
}

void SetSerialisateurParametre(IInfoServiceInvocable* ADescription, const QString& AMethode, const QString& AParametre,
                               Ptr<ISerialisateurParametre> ASerialisateur) {
  TInfoMethodeServiceInvocable* methode = ADescription->GetInfoMethodeDeNom(AMethode);
  // The method is tested first, so a null one is never dereferenced. Both failures raise the same
  // error, which gives the service, method and parameter names as the caller wrote the last two.
  if (!methode || !methode->SetSerialisateurParametre(AParametre, std::move(ASerialisateur)))
    throw Exception(
        Format(InfoServiceInvocable_RS_ParametreInconnu(), ADescription->GetNomService(), AMethode, AParametre));
}

void DeclarerMetaInfoDescriptions() {
  DeclarerMetaInfoInterface<IInfoServiceInvocable>();
  DeclarerMetaInfoInterface<IAvecInfoServiceInvocable>();
  DeclarerMetaInfoSerialisateurs();
  TInfoServiceInvocable::Class().DeclarerMetaInfoClasse();
}

KS_CLASSE_DEFINIE(TInfoMethodeServiceInvocable)
KS_CLASSE_DEFINIE(TInfoServiceInvocable)
KS_CLASSE_DEFINIE(TInfoServiceInvocableAuto)

}  // namespace ks
