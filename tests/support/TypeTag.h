#ifndef TYPETAG_H
#define TYPETAG_H

namespace nsTestSupport
{

/// A type as a value, for tables over classes: a generic lambda takes the tag
/// and reads the class as `typename decltype(tag)::type`.
template <class T>
struct TypeTag
{
    using type = T;
};

} // namespace nsTestSupport

#endif // TYPETAG_H
