// The script classes of the engine's values, each defined once.
#include <hostsdk/script/globals.h>
#include <hostsdk/script/interface_value.h>
#include <hostsdk/script/names.h>
#include <hostsdk/script/primitive.h>
#include <hostsdk/script/values.h>

ValueMetaClass Integer_class(L"Integer");
ValueMetaClass IntegerPtr_class(L"IntegerPtr");
ValueMetaClass Float_class(L"Float");
ValueMetaClass String_class(L"String");
ValueMetaClass Name_class(L"Name");
ValueMetaClass Boolean_class(L"BooleanClass");
ValueMetaClass Undefined_class(L"UndefinedClass");
ValueMetaClass Ok_class(L"OkClass");
ValueMetaClass Array_class(L"Array");
ValueMetaClass Primitive_class(L"Primitive");
ValueMetaClass FPInterfaceValue_class(L"Interface");
ValueMetaClass GlobalThunk_class(L"GlobalThunk");
