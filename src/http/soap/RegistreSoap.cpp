/*
 * Turns an interface's declaration table into a published port, and finds ports, types and
 * sensitive operations again for the SOAP layer. EnregistrerPort walks the methods and asks a
 * TEnregistrement for each type and fault. That helper appends to the registry's shared lists at
 * once, so later methods and ports reuse what is there, and takes its additions back if the port
 * is refused. Array names must be given before the port that uses them, and MarquerSensible needs
 * its port already registered. Operations hold plain pointers into lists of unique_ptr, which stay
 * valid as the lists grow.
 */
#include "http/soap/RegistreSoap.h"

#include "core/invocation/ConcentrateurDInterface.h"
#include "core/invocation/Invocable.h"
#include "core/objects/ChainesRessources.h"
#include "http/soap/DocumentSoap.h"
#include "http/soap/TypesSoap.h"

namespace ks {

KS_CHAINE_RESSOURCE(RegistreSoap, InterfaceSansCode, "Interface %1 sans code généré : elle ne peut pas être publiée en SOAP")
KS_CHAINE_RESSOURCE(RegistreSoap, PortDejaEnregistre, "Le service SOAP %1 (%2) est déjà enregistré")
KS_CHAINE_RESSOURCE(RegistreSoap, TypeNonPrisEnCharge, "%1 : le type %2 ne peut pas être transmis en SOAP")
KS_CHAINE_RESSOURCE(RegistreSoap, TableauOuvertNonPrisEnCharge, "%1 : un tableau ouvert ne peut pas être transmis en SOAP")
KS_CHAINE_RESSOURCE(RegistreSoap, NomDeTypeEnDouble, "%1 : le nom de type SOAP %2 désigne déjà un autre type")
KS_CHAINE_RESSOURCE(RegistreSoap, OperationInconnue, "Le service SOAP %1 n'a pas d'opération %2")
KS_CHAINE_RESSOURCE(RegistreSoap, FauteIncorrecte, "%1 : %2 n'est pas une classe de faute (ERemotableException)")

namespace {

// Folds only A to Z, so "ETAT" equals "Etat", while bytes of non-ASCII UTF-8 characters must match
// exactly. The result does not depend on the locale.
bool MemesNomsSoap(std::string_view A, std::string_view B) {
  if (A.size() != B.size()) return false;
  for (std::size_t i = 0; i < A.size(); ++i) {
    char a = A[i], b = B[i];
    if (a >= 'A' && a <= 'Z') a = char(a - 'A' + 'a');
    if (b >= 'A' && b <= 'Z') b = char(b - 'A' + 'a');
    if (a != b) return false;
  }
  return true;
}

}  // namespace

// Two passes, so that an exact name wins over an earlier operation that differs only by case.
const TOperationSoap* TPortSoap::Operation(std::string_view ANom) const {
  for (const TOperationSoap& o : Operations)
    if (o.Nom8 == ANom) return &o;
  for (const TOperationSoap& o : Operations)
    if (MemesNomsSoap(o.Nom8, ANom)) return &o;
  return nullptr;
}

// One port's registration: the types and faults it adds, taken back when it fails.
struct TRegistreSoap::TEnregistrement {
  TRegistreSoap& Registre;
  // The list sizes on entry. The lists only grow during a registration, so whatever lies beyond
  // these sizes was added by this port.
  std::size_t Types, Fautes;
  bool Valide = false;

  explicit TEnregistrement(TRegistreSoap& ARegistre)
      : Registre(ARegistre), Types(ARegistre.FTypes.size()), Fautes(ARegistre.FFautes.size()) {}
  // Runs on every exit, including an exception thrown deep in a recursive Type call. With 5 types
  // on entry and 8 at the failure, the last 3 go and the first 5 stay.
  ~TEnregistrement() {
    if (Valide) return;
    while (Registre.FTypes.size() > Types) {
      // The map entry goes first, because its key is read from the type that pop_back destroys.
      Registre.FParType.erase(Registre.FTypes.back()->Type);
      Registre.FTypes.pop_back();
    }
    Registre.FFautes.resize(Fautes);
  }

  // Returns the entry for AType, creating it and whatever it refers to on first use. AOu is the
  // path to the use ("Interface.Method.Parameter") and serves only the error messages.
  const TTypeSoap* Type(const TTypeInfo* AType, const QString& AOu) {
    if (const TTypeSoap* connu = Registre.TypeSoap(AType)) return connu;
    auto type = std::make_unique<TTypeSoap>();
    type->Type = AType;
    type->EspaceXsd = true;
    const auto xsd = [&](TypeGenreSoap AGenre, const char* ANom) {
      type->Genre = AGenre;
      type->Nom = QString::fromLatin1(ANom);
    };
    // Descriptors are compared by address, before the switch on Kind, so these types get their XML
    // Schema name whatever their kind.
    if (AType == TypeInfo<bool>())
      xsd(TypeGenreSoap::gsBooleen, "boolean");
    else if (AType == TypeInfo<int32_t>())
      xsd(TypeGenreSoap::gsEntier, "int");
    else if (AType == TypeInfo<uint32_t>())
      xsd(TypeGenreSoap::gsCardinal, "unsignedInt");
    else if (AType == TypeInfo<uint16_t>())
      xsd(TypeGenreSoap::gsMot, "unsignedShort");
    else if (AType == TypeInfo<QString>())
      xsd(TypeGenreSoap::gsTexte, "string");
    else if (AType == TypeInfo<TByteDynArray>())
      xsd(TypeGenreSoap::gsOctets, "base64Binary");
    else if (AType == TypeInfo<TXSDateTime>())
      xsd(TypeGenreSoap::gsDateHeure, "dateTime");
    else if (AType == TypeInfo<TXSTime>())
      xsd(TypeGenreSoap::gsHeure, "time");
    else {
      type->EspaceXsd = false;
      type->Nom = AType->Nom;
      switch (AType->Kind) {
        case TTypeKind::tkEnumeration:
          type->Genre = TypeGenreSoap::gsEnumeration;
          for (const QString& v : AType->NomsEnum) type->Valeurs8.push_back(v.toStdString());
          break;
        case TTypeKind::tkRecord:
          type->Genre = TypeGenreSoap::gsRecord;
          break;
        case TTypeKind::tkDynArray: {
          type->Genre = TypeGenreSoap::gsTableau;
          auto nom = Registre.FNomsTableaux.find(AType);
          // The element is registered before its array, since the default name needs the
          // element's: an array of strings without a given name becomes "ArrayOfstring".
          type->Element = Type(AType->TypeElement, AOu);
          type->Nom = nom != Registre.FNomsTableaux.end() ? nom->second : QStringLiteral("ArrayOf") + type->Element->Nom;
          break;
        }
        default:
          throw ESoapErreur(RegistreSoap_RS_TypeNonPrisEnCharge().arg(AOu, AType->Nom));
      }
      // Names must be unique within the types namespace. XML Schema types are skipped because they
      // live in another one, so a record may share a name with them.
      for (const auto& autre : Registre.FTypes)
        if (!autre->EspaceXsd && autre->Nom == type->Nom)
          throw ESoapErreur(RegistreSoap_RS_NomDeTypeEnDouble().arg(AOu, type->Nom));
      // Faults are published by name beside the types, so they count as taken names too.
      for (const auto& faute : Registre.FFautes)
        if (faute->Nom == type->Nom) throw ESoapErreur(RegistreSoap_RS_NomDeTypeEnDouble().arg(AOu, type->Nom));
    }
    type->Nom8 = type->Nom.toStdString();
    // The raw pointer is taken before the move empties the unique_ptr. It stays good when nested
    // Type calls make FTypes reallocate.
    TTypeSoap* resultat = type.get();
    Registre.FTypes.push_back(std::move(type));
    Registre.FParType[AType] = resultat;
    // The fields once the record is known (a field's type registered before it).
    if (resultat->Genre == TypeGenreSoap::gsRecord) {
      // The record is already in the map here, so a field whose type leads back to it finds the
      // entry instead of recursing without end. The field name is added to the path for errors.
      for (const TChampInfo& c : AType->Champs)
        resultat->Champs.push_back(
            {c.Nom, c.Nom.toStdString(), c.Offset, Type(c.Type, AOu + u'.' + c.Nom)});
    }
    return resultat;
  }

  // Returns the entry for a fault class, shared by the operations that declare it; classes that do
  // not descend from ERemotableException are refused.
  const TFauteSoap* Faute(const TTypeInfo* AType, const QString& AOu) {
    // The order matters: ClasseBase is tested for null before it is dereferenced.
    if (AType->Kind != TTypeKind::tkClass || !AType->ClasseBase ||
        !AType->ClasseBase->InheritsFrom(&ERemotableException::Class()))
      throw ESoapErreur(RegistreSoap_RS_FauteIncorrecte().arg(AOu, AType->Nom));
    for (const auto& f : Registre.FFautes)
      if (f->Classe == AType->ClasseBase) return f.get();
    for (const auto& t : Registre.FTypes)
      if (!t->EspaceXsd && t->Nom == AType->Nom) throw ESoapErreur(RegistreSoap_RS_NomDeTypeEnDouble().arg(AOu, AType->Nom));
    // For a fault class, TypeElement describes the record of its properties. It is registered like
    // any other type, and is null when there are none.
    const TTypeSoap* proprietes = AType->TypeElement ? Type(AType->TypeElement, AOu + u'.' + AType->Nom) : nullptr;
    Registre.FFautes.push_back(std::make_unique<TFauteSoap>(TFauteSoap{AType->Nom, AType->ClasseBase, proprietes}));
    return Registre.FFautes.back().get();
  }
};

TRegistreSoap::TRegistreSoap(QString AEspaceTypes) : FEspaceTypes(std::move(AEspaceTypes)) {}

TRegistreSoap::~TRegistreSoap() = default;

// Naming the same type again replaces the earlier name. The name is read when the array is first
// registered, so a later call does not rename an existing entry.
void TRegistreSoap::NommerTableau(const TTypeInfo* AType, const QString& ANom) { FNomsTableaux[AType] = ANom; }

const TPortSoap& TRegistreSoap::EnregistrerPort(const TGUID& AGuid, const QString& AEspaceInterface,
                                                const QString& ANomPort, const QString& ANomService,
                                                TFabriqueServiceSoap AFabrique) {
  const TCodeInterface* code = TrouverCodeInterface(AGuid);
  if (!code) throw ESoapErreur(RegistreSoap_RS_InterfaceSansCode().arg(AGuid.ToString()));
  // Both keys must be unique: calls are routed by namespace, while MarquerSensible finds its port
  // by name.
  for (const auto& p : FPorts)
    if (p->EspaceInterface == AEspaceInterface || p->NomPort == ANomPort)
      throw ESoapErreur(RegistreSoap_RS_PortDejaEnregistre().arg(ANomPort, AEspaceInterface));
  auto port = std::make_unique<TPortSoap>();
  port->EspaceInterface = AEspaceInterface;
  port->EspaceInterface8 = AEspaceInterface.toStdString();
  port->NomPort = ANomPort;
  port->NomService = ANomService;
  port->NomInterface = QString::fromLatin1(code->Declaration->Nom);
  port->Code = code;
  port->Fabrique = std::move(AFabrique);
  // Created after the checks above and before the first type, so that a throw from the loop below
  // undoes this port's additions.
  TEnregistrement enregistrement(*this);
  const TDeclarationInterface& declaration = *code->Declaration;
  for (int32_t k = 0; k < declaration.NombreMethodesTotal(); ++k) {
    const TDeclarationMethode& m = declaration.Methode(k);
    if (m.SansSignature) continue;
    TOperationSoap operation;
    operation.Nom = QString::fromLatin1(m.Nom);
    operation.Nom8 = m.Nom;
    // The number follows the position in the declaration, skipped methods included. If the second
    // of three methods has no signature, the published ones are 3 and 5.
    operation.Numero = k + 3;
    const QString ou = port->NomInterface + u'.' + operation.Nom;
    // TypeResultat is a function that yields the descriptor, and is null for a procedure.
    operation.Resultat = m.TypeResultat ? enregistrement.Type(m.TypeResultat(), ou) : nullptr;
    for (int32_t j = 0; j < m.NombreParametres; ++j) {
      const TDeclarationParametre& p = m.Parametres[j];
      const QString ouParametre = ou + u'.' + QString::fromLatin1(p.Nom);
      if (p.Drapeaux.Contient(TypeDrapeauParametre::pfArray))
        throw ESoapErreur(RegistreSoap_RS_TableauOuvertNonPrisEnCharge().arg(ouParametre));
      const bool var = p.Drapeaux.Contient(TypeDrapeauParametre::pfVar);
      const bool out = p.Drapeaux.Contient(TypeDrapeauParametre::pfOut);
      // The last two values are Entree and Sortie: a plain parameter gives true, false; var gives
      // true, true; out gives false, true.
      operation.Parametres.push_back(
          {QString::fromLatin1(p.Nom), p.Nom, enregistrement.Type(p.Type(), ouParametre), !out, var || out});
    }
    for (int32_t j = 0; j < m.NombreFautes; ++j) operation.Fautes.push_back(enregistrement.Faute(m.Fautes[j](), ou));
    port->Operations.push_back(std::move(operation));
  }
  // Reached only once every method has passed. Until then the port is in no list, so a refusal
  // leaves nothing of it to remove.
  enregistrement.Valide = true;
  FPorts.push_back(std::move(port));
  return *FPorts.back();
}

const TPortSoap* TRegistreSoap::PortParEspace(std::string_view AEspace) const {
  for (const auto& p : FPorts)
    if (p->EspaceInterface8 == AEspace) return p.get();
  return nullptr;
}

// Cuts at the last '#': "urn:a#Echo" looks for "urn:a", and an action without '#' is taken whole
// as the namespace. Quotes are not removed here; AppelSensible does that before calling.
const TPortSoap* TRegistreSoap::PortParAction(const QString& AAction) const {
  const qsizetype diese = AAction.lastIndexOf(u'#');
  const QStringView espace = diese < 0 ? QStringView(AAction) : QStringView(AAction).left(diese);
  for (const auto& p : FPorts)
    if (p->EspaceInterface == espace) return p.get();
  return nullptr;
}

const TTypeSoap* TRegistreSoap::TypeSoap(const TTypeInfo* AType) const {
  auto t = FParType.find(AType);
  return t == FParType.end() ? nullptr : t->second;
}

// The operation name must match exactly, case included, unlike TPortSoap::Operation. An unknown
// port and an unknown operation raise the same error.
void TRegistreSoap::MarquerSensible(const QString& ANomPort, std::string_view AOperation) {
  for (const auto& p : FPorts) {
    if (p->NomPort != ANomPort) continue;
    for (TOperationSoap& o : p->Operations)
      if (o.Nom8 == AOperation) {
        o.Sensible = true;
        return;
      }
  }
  throw ESoapErreur(RegistreSoap_RS_OperationInconnue().arg(ANomPort, QString::fromUtf8(AOperation.data(), qsizetype(AOperation.size()))));
}

// Leans towards true: either the operation read or the one named by the action is enough, even if
// they disagree.
bool TRegistreSoap::AppelSensible(const QString& AAction, const TOperationSoap* AOperation,
                                  const QByteArray& AOctets) const {
  if (AOperation && AOperation->Sensible) return true;
  const QString action = AAction.trimmed().remove(u'"');
  const qsizetype diese = action.lastIndexOf(u'#');
  // Without '#' the action names no operation, so the port is not looked up.
  if (const TPortSoap* port = diese < 0 ? nullptr : PortParAction(action))
    if (const TOperationSoap* o = port->Operation(action.mid(diese + 1).toStdString()); o && o->Sensible) return true;
  if (AOperation) return false;
  // Unread: whatever it names may stand in it (in any case, as names are read).
  const QByteArray octets = AOctets.toLower();
  // A plain substring search over every port, which can match too much: with "Etat" sensitive, a
  // message holding only "Etats" also counts.
  for (const auto& p : FPorts)
    for (const TOperationSoap& o : p->Operations)
      if (o.Sensible && octets.contains(QByteArray::fromStdString(o.Nom8).toLower())) return true;
  return false;
}

}  // namespace ks
